#pragma once

// The settings of the tenant licence the user works in: a list of {parameter, value} records,
// read by parameter id with a default and updated by id. Static only.
//
// The store is held by reference: whoever fills it hands over the list, and this class neither
// copies nor merges it (CurrentLicense holds the very same list after a login). Some parameters
// hold passwords and secrets of outside systems (RW_API_PASSWORD, FF_SERVER_PASSWORD,
// BR_SERVER_PASSWORD, DC_SERVER_PASSWORD, DUO_SECRET): nothing here writes a value to a log.

#include "value.h"

class LicenseParameters
{
public:
    LicenseParameters() = delete;

    // The store: null until the first fill.
    static Value parameters;

    // The value of the parameter, or the default. A record matches when its `parameter` loosely
    // equals the id (the number or a text holding it) and its `value` is set: null and "" count
    // as not set and the walk goes on; "0" is a value.
    static QString get(int id, const QString &defaultValue = QString());
    // Sets the first record of that id (set or not), else appends {parameter, value}. Before
    // any fill it starts a store of its own.
    static void set(int id, const QString &value);

    // The compensation check rules {id, value}, one list for the life of the process.
    static List VERGOEDING_CONTROLE_REGELS();

    // Whether a parameter id holds a password or a secret (never to be logged or shown).
    static bool isSecret(int id);

    static constexpr int PERSONEEL_VISIBLE_GROEPEN = 1;
    static constexpr int PERSONEEL_VISIBLE_PERSONEELNUMMER = 2;
    static constexpr int PERSONEEL_EMPTY_FIELDS_VISIBLE = 3;
    static constexpr int VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_ACTIVITEIT = 4;
    static constexpr int VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_PERSOON = 5;
    static constexpr int VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_ONKOSTENPOST = 6;
    static constexpr int TOON_LEGE_MENU_APPS = 7;
    static constexpr int TOON_LEGE_MENU_PAGES = 8;
    static constexpr int PELGRAV_REQUESTS = 9;
    static constexpr int PELGRAV_FILTER_UITRUKKEN = 10;
    static constexpr int UITRUK_GEMEENTE = 11;
    static constexpr int AUTO_KEURINGSINTERVAL = 12;
    static constexpr int OPKOMST_TYPEN = 13;
    static constexpr int EMAIL_URL = 14;
    static constexpr int OPKOMST_FILTER = 15;
    static constexpr int CBS_FORM_TYPE = 16;
    static constexpr int EDITABLE_ADDRESS_TYPEN = 17;
    static constexpr int STATUS_KEURING = 18;
    static constexpr int PELGRAV_SYNC = 19;
    static constexpr int PELGRAV_LAST_SYNC = 20;
    static constexpr int PELGRAV_NOTIFICATION_USER = 21;
    static constexpr int PELGRAV_NOTIFICATION_USER_NAME = 22;
    static constexpr int CBS_EMAIL = 34;
    static constexpr int SHOW_PERSONAL_VIEW = 36;
    static constexpr int SHOW_PERSONAL_MENU = 37;
    static constexpr int SHOW_MAIN_MENU = 38;
    static constexpr int OPEN_APP_MENU = 39;
    static constexpr int LOCK_APP_MENU = 40;
    static constexpr int MENU_PRIORITY = 41;
    static constexpr int PERSONEEL_GROEPEN_VERKORTE_WEERGAVE = 42;
    static constexpr int PERSONEEL_GROEPEN_RECURSIEF = 43;
    static constexpr int FORMATIE_AFWEZIG_SUBMUTATIE_TYPEN = 44;
    static constexpr int FORMATIE_AFWEZIG_PERSOON_STATUSSEN = 45;
    static constexpr int PERSONEEL_ID_CHECK = 46;
    static constexpr int IBZ_GEMEENTE_ID = 46;
    static constexpr int IBZ_ZONE_ID = 47;
    static constexpr int IBZ_SEND_IDENTIFIER = 48;
    static constexpr int IBZ_SEND_REFERENTIE = 49;
    static constexpr int RW_API_URL = 200;
    static constexpr int RW_API_USER = 201;
    static constexpr int RW_API_PASSWORD = 202;
    static constexpr int RW_DEC_TYPE_1 = 203;
    static constexpr int RW_DEC_TYPE_2 = 204;
    static constexpr int RW_DEC_PERC_1 = 205;
    static constexpr int RW_DEC_PERC_2 = 206;
    static constexpr int RW_DEC_DESC_1 = 207;
    static constexpr int RW_DEC_DESC_2 = 208;
    static constexpr int RW_API_ORG = 209;
    static constexpr int RW_DEF_ACT = 210;
    static constexpr int RW_DIENSTVERBANDEN = 211;
    static constexpr int RW_ACT_CODES = 212;
    static constexpr int DUIK_OPLEIDINGEN = 300;
    static constexpr int DUIK_MINUTEN = 301;
    static constexpr int DUIK_FREQUENTIE = 302;
    static constexpr int DUIK_FUNCTIES = 303;
    static constexpr int DUIK_PERIODE = 304;
    static constexpr int USE_ENTITEITEN = 401;
    static constexpr int PS_DEFAULT_VIEW = 501;
    static constexpr int PS_EXTRA_COLUMN = 502;
    static constexpr int PG_DEFAULT_LIMIT = 601;
    static constexpr int PELGRAV_USE_ACTIVITEITEN = 701;
    static constexpr int PELGRAV_IMPORT_FIELD_NAME = 702;
    static constexpr int PELGRAV_IMPORT_CONS_FIELD = 703;
    static constexpr int PELGRAV_IMPORT_CONS_ACTIVITEIT = 704;
    static constexpr int PELGRAV_IMPORT_KAZERNERING_FIELD = 705;
    static constexpr int PELGRAV_IMPORT_KAZERNERING_ACTIVITEIT = 706;
    static constexpr int PELGRAV_IMPORT_PHASE = 707;
    static constexpr int PELGRAV_IMPORT_SEGMENT = 708;
    static constexpr int FF_SERVER_URL_AUTH = 801;
    static constexpr int FF_SERVER_URL_PERSON = 802;
    static constexpr int FF_SERVER_USER = 803;
    static constexpr int FF_SERVER_PASSWORD = 804;
    static constexpr int FF_SERVER_AUTO_SYNC = 805;
    static constexpr int FF_SERVER_NOTIFICATION_EMAIL = 806;
    static constexpr int AUTO_FEESTDAGEN = 901;
    static constexpr int BR_SERVER_URL = 1001;
    static constexpr int BR_SERVER_USER = 1002;
    static constexpr int BR_SERVER_PASSWORD = 1003;
    static constexpr int BR_DEC_WEEKDAYS = 1004;
    static constexpr int BR_DEC_HOLIDAYS = 1005;
    static constexpr int BR_KORPS_ID = 1006;
    static constexpr int BR_DEC_WEEKDAYS_DESCR = 1007;
    static constexpr int BR_DEC_HOLIDAYS_DESCR = 1008;
    static constexpr int BR_DECLARATIES_ENABLED = 1009;
    static constexpr int DEFAULT_OPDRACHTGEVERS_GROEP = 1101;
    static constexpr int DC_SERVER_URL_AUTH = 1201;
    static constexpr int DC_SERVER_URL_PERSON = 1202;
    static constexpr int DC_SERVER_USER = 1203;
    static constexpr int DC_SERVER_PASSWORD = 1204;
    static constexpr int DC_SERVER_AUTO_SYNC = 1205;
    static constexpr int DC_SERVER_NOTIFICATION_EMAIL = 1206;
    static constexpr int CR_NAAM_OPDRACHTGEVERS = 1301;
    static constexpr int CR_NAAM_CURSISTEN = 1302;
    static constexpr int CR_NAAM_CONTACTPERSONEN = 1303;
    static constexpr int CR_NAAM_BEGELEIDERS = 1304;
    static constexpr int CR_USE_CURSISTEN = 1305;
    static constexpr int CR_USE_CONTACTPERSONEN = 1306;
    static constexpr int CR_USE_BEGELEIDERS = 1307;
    static constexpr int DUO_INTEGRATION = 1401;
    static constexpr int DUO_HOSTNAME = 1402;
    static constexpr int DUO_SECRET = 1403;
    static constexpr int DUO_TYPE = 1404;
    static constexpr int OTO_USE_OPDRACHTGEVER_ADRESSEN = 1500;
    static constexpr int OTO_NAAMWEERGAVE_GEBRUIKERS = 1501;
    static constexpr int OTO_DEFAULT_DECLARATIE_NAAM = 1502;
    static constexpr int OTO_DEFAULT_DECLARATIE_TYPE = 1503;
    static constexpr int OTO_SHOW_DIENSTVERBAND_COLUMN = 1504;
    static constexpr int OTO_SHOW_RANG_COLUMN = 1505;
    static constexpr int OTO_SHOW_FUNCTIE_COLUMN = 1506;
    static constexpr int OTO_SHOW_SALARISSCHAAL_COLUMN = 1507;
    static constexpr int OTO_SHOW_ACCORDEER_COLUMN = 1508;
    static constexpr int JQ_DEFAULT_CYCLUS = 1601;
    static constexpr int JQ_TYPEN = 1603;
    static constexpr int JQ_LOKATIES = 1604;
};
