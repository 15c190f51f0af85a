/*
 * Supplies the numbers, texts and colours that other code compares with, and label tables that
 * turn many of those numbers into text. Integer constants are compile-time values, text constants
 * are objects shared by the whole program, and server addresses are functions because settings
 * decide them. META_SERVER is changeable shared state that isServerType tests, so it has to be
 * assigned before a test against a particular type can succeed. setPictureLookup affects rows read
 * after it, so it belongs ahead of the reads that need pictures. The reflection functions and
 * table() reach the same data by name.
 */
#pragma once

// The framework's vocabulary: named integer and text constants, the server type in use, the meta
// version and the literal lookup tables with their Dutch labels. Never instantiated; every member
// is read by its name. Most of it is read by no screen of this application but belongs to the
// framework all the same.
//
// Tables are ordered observable lists of plain records. Each read of a table builds it anew from
// the data in constantstables.cpp, so a caller may filter, sort or change what it got without
// touching what anyone else reads. A row that stands for "no value" has no code field at all, so
// it never matches a code, 0 included. Labels pass through Constants::tr, which leaves them as
// written: these texts are never translated.

#include "namedint.h"
#include "value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <utility>

// Holds everything as static members, so code writes Constants::APP_OSTREL without an object.
// Adding a member can take more than a line here: text constants are repeated by hand in
// textConstants() in constants.cpp, and applications and server types in the two tables built
// there. Declaration order matters as well, since the reflection functions report it.
class Constants
{
public:
    // Deleted, so an attempt to create a Constants fails to compile. META_SERVER and META_VERSION
    // below are not const: an assignment anywhere changes them for the whole program at once.
    Constants() = delete;

    // The server type of the back-end in use, one of META_SERVER_...; 0 (none) until assigned.
    static inline int META_SERVER = 0;
    // The meta version that this client carries.
    static inline int META_VERSION = 105;

    // The texts are inline const objects, while the integers further down are constexpr. The word
    // inline lets many source files include this header and still share one definition. An integer
    // constant can stand in a case label; these texts cannot.
    static inline const QString APP_TYPE_DEVELOPMENT = QStringLiteral("development");
    // QString compares case by case, so "production" and "Production" are different texts.
    // Comparing with the constant avoids that slip.
    static inline const QString APP_TYPE_PRODUCTION = QStringLiteral("production");

    // Base addresses of the maker's back-end servers, each ending in "/". They are settings
    // (Settings keys server_url_dev, server_url_belgie, server_url_live); SERVER_URL is the
    // development address.
    static QString SERVER_URL();
    // Asks Settings on each call, with the address in constants.cpp as the default, and keeps no
    // copy. SERVER_URL() calls this function, so a change of server_url_dev moves both addresses
    // together.
    static QString SERVER_URL_DEV();
    // Has a settings key of its own, so giving this address a new value leaves the development and
    // live addresses as they were.
    static QString SERVER_URL_BELGIE();
    // SERVER_URL() does not lead here: it returns the development address whatever META_SERVER or
    // server_url_live holds. Code that needs the live address has to ask for it by this name.
    static QString SERVER_URL_LIVE();

    // Date masks: YYYY year, MM month, MMMM month name, DD day, D day without leading zero,
    // EEEE weekday name, JJ hour 00-23, NN minutes, SS seconds; any other character as it stands.
    static inline const QString FORMAT_DATE_TIME = QStringLiteral("DD/MM/YYYY JJ:NN");
    // Adds seconds to FORMAT_DATE_TIME: nine seconds past five past two in the afternoon ends in
    // 14:05:09. Minutes are NN because MM already means the month; writing MM there would put the
    // month number inside the time.
    static inline const QString FORMAT_FULL_DATE_TIME = QStringLiteral("DD/MM/YYYY JJ:NN:SS");
    // The day comes before the month, so day 4 of month 11 starts as 04/11. Texts in this form do
    // not sort by date: 02/12 comes before 30/01 of the same year when compared as text.
    static inline const QString FORMAT_DATE = QStringLiteral("DD/MM/YYYY");
    // Runs on a 24-hour clock, so five past two in the afternoon reads 14:05. Neither day nor half
    // of the day is shown, and none is needed to tell morning from afternoon.
    static inline const QString FORMAT_TIME = QStringLiteral("JJ:NN");
    // Carries no date, so two of these texts cannot be compared across midnight: 00:00:03 looks
    // earlier than 23:59:58 although it may be five seconds later.
    static inline const QString FORMAT_FULL_TIME = QStringLiteral("JJ:NN:SS");
    // Leaves the year out: day 7 of month 3 reads 07/03 in each year. It suits places where the
    // year is clear from the surroundings, and cannot be turned back into a full date by itself.
    static inline const QString FORMAT_DAY_MONTH = QStringLiteral("DD/MM");
    // Here too the year is missing, so moments exactly one year apart give the same text. Do not
    // use the result as a key.
    static inline const QString FORMAT_DAY_MONTH_TIME = QStringLiteral("DD/MM JJ:NN");
    // The longest form without a year. Day 7 of month 3, nine seconds past 14:05, reads 07/03
    // 14:05:09.
    static inline const QString FORMAT_DAY_MONTH_FULL_TIME = QStringLiteral("DD/MM JJ:NN:SS");
    // EEEE and MMMM stand for names, so the length of the result varies with the weekday and the
    // month. Allow for the longest names where the width is fixed.
    static inline const QString FORMAT_NAMED_DATE_AND_DAY = QStringLiteral("EEEE D MMMM YYYY");
    // The single D drops the leading zero: day 7 is written 7 here and 07 under DD. The number of
    // letters is therefore part of the mask's meaning and not a matter of style.
    static inline const QString FORMAT_NAMED_DATE = QStringLiteral("D MMMM YYYY");
    // The year leads and the smaller units follow in falling order, so sorting these texts also
    // sorts the moments, which FORMAT_DATE_TIME does not give. The hyphens are ordinary characters
    // of the mask and appear as written.
    static inline const QString FORMAT_EXCEL_EXPORT_DATE_TIME = QStringLiteral("YYYY-MM-DD JJ:NN");

    // An English text among Dutch labels. textConstants() passes it on as it is, and code that
    // recognises it by comparison depends on each letter, space and capital.
    static inline const QString SESSION_EXPIRED = QStringLiteral("Login Ticket Expired");

    // Code prefixes of the incident categories in CBS_TYPES.
    static inline const QString CBS_PREFIX_BRAND = QStringLiteral("BRAND");
    // The text is HULP although the constant's name ends in HV. Codes begin with the text, so a
    // search for codes starting with HV would not use this prefix.
    static inline const QString CBS_PREFIX_HV = QStringLiteral("HULP");

    // The one unsigned public colour (the no-value row of DUIK_TYPEN).
    static constexpr quint32 COLOR_OVERIG = 0xCACA9E;

    // Applications of the family; this one is APP_KELVORAN.
    static constexpr int APP_HESTRAVA = 1;
    // The application ids run from 1 to 9 without a gap, and buildApps() lists them in the same
    // order. 0 names no application.
    static constexpr int APP_OSTREL = 2;
    static constexpr int APP_TARNWICK = 3;
    static constexpr int APP_KELVORAN = 4;
    static constexpr int APP_BRENLOW = 5;
    static constexpr int APP_DUSKMERE = 6;
    static constexpr int APP_FALWYN = 7;
    static constexpr int APP_GARROCH = 8;
    // A tenth application needs a row in buildApps() besides an id here. With the constant alone,
    // APPS() would have no name or label to show for it.
    static constexpr int APP_MIRVALE = 9;

    // Server types of the back-end (see META_SERVER and META_SERVER_TYPEN).
    static constexpr int META_SERVER_QV = 1;
    // Server types and applications share the numbers 1 to 3, and those pairs carry the same names
    // in their tables. From APP_KELVORAN, 4, on there is no matching server type, so an
    // application id cannot stand in for a server type.
    static constexpr int META_SERVER_OSTREL = 2;
    // META_SERVER_TYPEN() shows this type as Tarnwick and META_SERVER_QV as Hestrava, so search
    // for the constant and not for the shown name. The types exclude one another: 3 is this type
    // and not types 1 and 2 together.
    static constexpr int META_SERVER_XQ = 3;

    // Rights bits, combined by bitwise or into one rights mask.
    static constexpr int CRUD_CREATE = 1;
    // Each right is one bit. Read and update together are 2 | 4 = 6; 6 & CRUD_UPDATE is 4, so the
    // right is there, and 6 & CRUD_DELETE is 0. Combine with "or" and not with plus: adding
    // CRUD_READ to a mask that is already 2 gives 4, which is the update bit.
    static constexpr int CRUD_READ = 2;
    static constexpr int CRUD_UPDATE = 4;
    static constexpr int CRUD_DELETE = 8;
    // A bit of its own that does not contain the other four: a mask of 16 gives 0 when tested
    // against CRUD_READ. All five rights together are 31, and the next free bit would be 32.
    static constexpr int CRUD_ADMIN = 16;

    // Pages of the platform, by their ids.
    static constexpr int PAGE_LOGBOEK_ADRES = 1;
    // Page ids are plain identities with gaps between them: 3, 4, 6 and 7 have no constant here.
    // Compare with a name and do not loop over a range.
    static constexpr int PAGE_LOGBOEK_BASIS_GEGEVENS = 2;
    static constexpr int PAGE_LOGBOEK_OPLEIDING = 5;
    static constexpr int PAGE_LOGBOEK_REPRESSIE = 8;
    static constexpr int PAGE_LOGBOEK_SPECIALISMEN = 9;
    // The ids jump from 9 to 40 here. Their distance says nothing about how pages are related.
    static constexpr int PAGE_QV2_MIJN_OEFENINGEN = 40;
    static constexpr int PAGE_MIJN_VERGOEDINGEN = 62;
    // The number 88 is also OBJECT_AUTHORITY, and ACTION_REMOVE_INZET has it too. An id means
    // something only together with its kind, and the compiler will not catch a mix-up because all
    // of them are int.
    static constexpr int PAGE_MIJN_PELGRAV = 88;
    // The pages named QV2 are not one block: 40 has the prefix, 62 and 88 lack it, and from 507 on
    // they have it again. A test such as "above 88" would miss page 40.
    static constexpr int PAGE_QV2_EVALUATIECYCLI = 507;
    static constexpr int PAGE_QV2_MIJN_INZETTEN = 530;
    static constexpr int PAGE_QV2_MIJN_DUIKENREGISTRATIE = 576;
    // Two neighbouring pages with nearly the same name: 576 ends in REGISTRATIE and 577 in
    // VOORTGANG. Check the ending when choosing one.
    static constexpr int PAGE_QV2_MIJN_DUIKENVOORTGANG = 577;
    static constexpr int PAGE_QV2_OTO_MIJN_TAKEN = 598;
    static constexpr int PAGE_QV2_LOGBOEK_DOCUMENTEN = 599;
    // The highest page id in this set. A page added with a higher number changes nothing for the
    // others, while renumbering one would make stored ids point elsewhere.
    static constexpr int PAGE_QV2_MIJN_ROOSTER = 646;

    // Object type ids (the older set; ObjectTypes carries the full one).
    static constexpr int OBJECT_ANY = 0;
    // Ids 1 to 67 follow one another without a gap. OBJECT_ANY, 0, lies between them and the
    // negative ids, so a test such as "id > 0" would drop -1 to -16, which name kinds as well.
    static constexpr int OBJECT_META = 1;
    static constexpr int OBJECT_ENTITY = 2;
    // The OBSOLETE names keep 3, 4 and 5 occupied. Removing them and moving the later ids up would
    // make an id held elsewhere name another kind.
    static constexpr int OBSOLETE_ACADEMY = 3;
    static constexpr int OBSOLETE_EDUCATION = 4;
    static constexpr int OBSOLETE_COURSE = 5;
    static constexpr int OBJECT_MODULE = 6;
    static constexpr int OBJECT_PHASE = 7;
    static constexpr int OBJECT_STEP = 8;
    static constexpr int OBJECT_ELEMENT = 9;
    static constexpr int OBJECT_ANIMATION = 10;
    static constexpr int OBJECT_ADDRESS = 11;
    static constexpr int OBJECT_QV_GEBEURTENIS = 12;
    // Related kinds have ids far apart: this one is 13, OBJECT_QV_INZET_TYPE is 29 and
    // OBJECT_INZET_ROL is 76. The common word in the names does not make them one group in number.
    static constexpr int OBJECT_QV_INZET = 13;
    static constexpr int OBJECT_LICENSE = 14;
    static constexpr int OBJECT_FORM = 15;
    static constexpr int OBJECT_LA_LEER_PUNT = 16;
    static constexpr int OBJECT_FILLED_FORM = 17;
    static constexpr int OBJECT_QV_CLUSTER = 18;
    static constexpr int OBJECT_QV_BRANDWEER_RANG = 19;
    static constexpr int OBJECT_LA_AKTIE_PUNT = 20;
    // The AKTIE_PUNT kinds do follow one another: 20 for the point, 21 for its LOG_ITEM and 22 for
    // its TERUGKOPPELING. Each is a kind of its own, so 20 does not cover the other two.
    static constexpr int OBJECT_LA_AKTIE_PUNT_LOG_ITEM = 21;
    static constexpr int OBJECT_LA_AKTIE_PUNT_TERUGKOPPELING = 22;
    static constexpr int OBJECT_QV_REPRESSIEVE_FUNCTIE = 23;
    static constexpr int OBJECT_QV_VOOROPLEIDING = 24;
    // OBJECT_OPLEIDING, -5, is a different id with almost the same name, and
    // OBJECT_QV_SPECIALISME, 30, stands beside OBJECT_SPECIALISME, -11, in the same way. Swapping
    // them compiles and then simply compares unequal.
    static constexpr int OBJECT_QV_OPLEIDING = 25;
    static constexpr int OBJECT_QV_OBJECT_FUNCTIE = 26;
    static constexpr int OBJECT_QV_CLASSIFICATIE_MULTI = 27;
    static constexpr int OBJECT_QV_CLASSIFICATIE_MONO = 28;
    static constexpr int OBJECT_QV_INZET_TYPE = 29;
    static constexpr int OBJECT_QV_SPECIALISME = 30;
    static constexpr int OBJECT_DOSSIER = 31;
    static constexpr int OBJECT_REPORT_RENDERER = 32;
    // The dossier kinds are 31, 33 and 34; 32 between them belongs to OBJECT_REPORT_RENDERER. A
    // range test from 31 to 34 would take that one in.
    static constexpr int OBJECT_DOSSIER_MAP = 33;
    static constexpr int OBJECT_DOSSIER_MAP_PAGE = 34;
    // Three more names marked OBSOLETE, 35 to 37. The OEFENKAART kinds start at 39, with
    // OBJECT_ASSIGNMENT at 38 in between.
    static constexpr int OBSOLETE_OBJECT_OEFENONDERWERP = 35;
    static constexpr int OBSOLETE_OBJECT_OEFENONDERWERP_THEMA = 36;
    static constexpr int OBSOLETE_OBJECT_OEFENONDERWERP_CRITERIUM = 37;
    static constexpr int OBJECT_ASSIGNMENT = 38;
    static constexpr int OBJECT_OEFENKAART_THEMA = 39;
    static constexpr int OBJECT_OEFENKAART_ONDERWERP = 40;
    static constexpr int OBJECT_OEFENKAART_ONDERDEEL = 41;
    static constexpr int OBJECT_OEFENKAART_OPDRACHT = 42;
    static constexpr int OBJECT_OEFENKAART_OEFENING = 43;
    // Five kinds of category have an id of their own: 44 here, then OBJECT_CATEGORY 57,
    // OBJECT_MEDIA_CATEGORY 61, OBJECT_CURSUS_MOMENT_CATEGORY 62 and OBJECT_GROUP_CATEGORY 65.
    // Despite its general name, 57 does not equal any of the others.
    static constexpr int OBJECT_OEFENKAART_CATEGORY = 44;
    static constexpr int OBJECT_OEFENKAART_COMPETENTIE = 45;
    static constexpr int OBJECT_OEFENKAART_CRITERIUM = 46;
    static constexpr int OBJECT_OEFENKAART_BEOORDELING = 47;
    // Interrupts the OEFENKAART kinds, which are 39 to 47 and then 49. A range test from 39 to 49
    // would treat a user profile as one of them.
    static constexpr int OBJECT_USER_PROFILE = 48;
    static constexpr int OBJECT_OEFENKAART_OEFENMOMENT = 49;
    static constexpr int OBJECT_CBS_FORMULIER = 50;
    // A single OEFENMOMENT is OBJECT_OEFENKAART_OEFENMOMENT, 49, and the composed one is 51. Code
    // that handles both has to test for both.
    static constexpr int OBJECT_SAMENGESTELD_OEFENMOMENT = 51;
    static constexpr int OBJECT_ZORG_NORM = 52;
    static constexpr int OBJECT_RAPPORT = 53;
    static constexpr int OBJECT_CURSUS = 54;
    static constexpr int OBJECT_CURSUS_MOMENT = 55;
    static constexpr int OBJECT_GROUP = 56;
    static constexpr int OBJECT_CATEGORY = 57;
    static constexpr int OBJECT_SALARISSCHAAL = 58;
    static constexpr int OBJECT_OEFENPROFIEL = 59;
    // A profile, 59, and its MOMENT, 60, are separate kinds, as are OBJECT_CURSUS, 54, and
    // OBJECT_CURSUS_MOMENT, 55. Pass the id that belongs to the record at hand.
    static constexpr int OBJECT_OEFENPROFIEL_MOMENT = 60;
    static constexpr int OBJECT_MEDIA_CATEGORY = 61;
    static constexpr int OBJECT_CURSUS_MOMENT_CATEGORY = 62;
    static constexpr int OBJECT_OEFEN_FUNCTIE = 63;
    static constexpr int OBJECT_ACTIVITEIT_TYPE = 64;
    static constexpr int OBJECT_GROUP_CATEGORY = 65;
    static constexpr int OBJECT_LOG = 66;
    static constexpr int OBJECT_ENTITYSELECTOR_PRESET = 67;
    // The numbering leaps from 67 to 75, and 77 and 78 have no name either. A gap shows that this
    // class has no name for a number, not that the number is free for a new kind.
    static constexpr int OBJECT_QB_PRESET = 75;
    static constexpr int OBJECT_INZET_ROL = 76;
    static constexpr int OBJECT_DOCUMENT_PROJECT = 79;
    static constexpr int OBJECT_DOCUMENT_STROOM = 80;
    static constexpr int OBJECT_DOCUMENT_TYPE = 81;
    static constexpr int OBJECT_DOCUMENTMANAGEMENT_STATUS = 82;
    // Statuses of documents and of processes are two kinds, 82 here and 87 for
    // OBJECT_PROCESMANAGEMENT_STATUS, so a status id has to travel with its kind.
    static constexpr int OBJECT_PROJECT = 83;
    static constexpr int OBJECT_PROJECTTYPE = 84;
    static constexpr int OBJECT_PROCESTYPE = 85;
    static constexpr int OBJECT_PROCES = 86;
    static constexpr int OBJECT_PROCESMANAGEMENT_STATUS = 87;
    static constexpr int OBJECT_AUTHORITY = 88;
    static constexpr int OBJECT_INTERVENTIE = 89;
    static constexpr int OBJECT_VERVOER = 90;
    // The highest object type id here. Its history is OBJECT_USER_TITEL_HISTORIE, -15, on the
    // negative side.
    static constexpr int OBJECT_USER_TITEL = 91;
    // The negative ids start here and run down to -16 without a gap. -1 is a real kind and so
    // cannot serve as a mark for "none". An unsigned field cannot hold it: in 32 unsigned bits -1
    // reads as 4294967295.
    static constexpr int OBJECT_PELGRAV = -1;
    static constexpr int OBJECT_KEURING = -2;
    static constexpr int OBJECT_JUBILEUM = -3;
    static constexpr int OBJECT_BEVORDERING = -4;
    static constexpr int OBJECT_OPLEIDING = -5;
    static constexpr int OBJECT_RIJBEWIJS = -6;
    static constexpr int OBJECT_AGS_REPORT = -7;
    static constexpr int OBJECT_OVDB_REPORT = -8;
    static constexpr int OBJECT_VERLOF = -9;
    static constexpr int OBJECT_FUNCTIE = -10;
    static constexpr int OBJECT_SPECIALISME = -11;
    // Names the kind of record. The statuses themselves, such as USER_STATUS_ONTSLAG, are another
    // set of numbers further down.
    static constexpr int OBJECT_USER_STATUS = -12;
    static constexpr int OBJECT_DIENSTVERBAND = -13;
    static constexpr int OBJECT_LOOPBAAN_SUBMUTATIE = -14;
    static constexpr int OBJECT_USER_TITEL_HISTORIE = -15;
    // The last of the negative ids. One more would take -17; a positive number there would break
    // the run that starts at OBJECT_PELGRAV.
    static constexpr int OBJECT_USER_ERETEKEN_HISTORIE = -16;

    // Back-end action ids. 792 carries two names.
    static constexpr int ACTION_RENAME_ELEMENT_FOLDER = 1;
    // The numbers are not grouped by subject: OEFENKAART categories are fetched by 2, updated by
    // 6, removed by 8 and created by 235. No action can be worked out from another, so use each by
    // its name.
    static constexpr int ACTION_GET_OEFENKAART_CATEGORIES = 2;
    static constexpr int ACTION_GET_OEFENKAART_COMPETENTIES = 3;
    static constexpr int ACTION_GET_MODULES = 4;
    static constexpr int ACTION_GET_OEFENKAART_CRITERIA = 5;
    static constexpr int ACTION_UPDATE_OEFENKAART_CATEGORY = 6;
    static constexpr int ACTION_GET_PELGRAV_REQUESTS = 7;
    static constexpr int ACTION_REMOVE_OEFENKAART_CATEGORY = 8;
    static constexpr int ACTION_CREATE_MODULE = 9;
    static constexpr int ACTION_UPDATE_OEFENKAART_COMPETENTIE = 10;
    static constexpr int ACTION_REMOVE_OEFENKAART_COMPETENTIE = 11;
    static constexpr int ACTION_CREATE_MODULE_PHASE = 12;
    static constexpr int ACTION_GET_MODULE_PHASES = 13;
    static constexpr int ACTION_GET_PHASE_STEPS = 14;
    static constexpr int ACTION_CREATE_PHASE_STEP = 15;
    static constexpr int ACTION_SET_PELGRAV_SCHEDULE = 16;
    static constexpr int ACTION_CREATE_ROOT_GROUP = 17;
    // Creating a group has two ids: 17 for a root group and 18 for this one. They are distinct
    // requests, and the choice has to be made before the call.
    static constexpr int ACTION_CREATE_GROUP = 18;
    static constexpr int ACTION_ADD_GROUP_USER = 19;
    static constexpr int ACTION_CREATE_MEDIA_ELEMENT = 20;
    static constexpr int ACTION_CREATE_SCENE_ELEMENT = 21;
    static constexpr int ACTION_UPDATE_SCENE_ELEMENT = 22;
    static constexpr int ACTION_GET_META_VALUE = 23;
    static constexpr int ACTION_UPGRADE = 24;
    static constexpr int ACTION_CREATE_ANIMATION = 25;
    static constexpr int ACTION_GET_UPLOADED_FILES = 26;
    static constexpr int ACTION_UPLOAD_FILE = 27;
    static constexpr int ACTION_UPDATE_OEFENKAART_CRITERIUM = 28;
    static constexpr int ACTION_REMOVE_OEFENKAART_CRITERIUM = 29;
    static constexpr int ACTION_GET_MEDIA_ELEMENT = 30;
    static constexpr int ACTION_GET_GROUPED_ELEMENT = 31;
    static constexpr int ACTION_GET_SCENE_ELEMENT = 32;
    static constexpr int ACTION_GET_STEP = 33;
    static constexpr int ACTION_SET_STEP_ELEMENTS = 34;
    // The set actions 35, 36 and 37 have their get counterparts at 225, 226 and 227. Elsewhere get
    // and set often sit side by side, so the neighbouring number is not a rule to rely on.
    static constexpr int ACTION_SET_ASSIGNMENT_RESULT = 35;
    static constexpr int ACTION_SET_ASSIGNMENT_EVALUATION = 36;
    static constexpr int ACTION_SET_STEP_ANSWER = 37;
    static constexpr int ACTION_CREATE_ASSIGNMENT_AS = 38;
    static constexpr int ACTION_GET_LICENSES_USER = 39;
    static constexpr int ACTION_SET_USER_PHOTO = 40;
    static constexpr int ACTION_GET_USER_INFO = 41;
    static constexpr int ACTION_UPDATE_USER_INFO = 42;
    static constexpr int ACTION_CREATE_BRANDWEER_RANG = 43;
    static constexpr int ACTION_GET_BRANDWEER_RANGEN = 44;
    static constexpr int ACTION_CREATE_VOOROPLEIDING = 45;
    static constexpr int ACTION_GET_VOOROPLEIDINGEN = 46;
    // Here get comes before set, 47 and 48. Many later pairs have set first, so do not take the
    // lower number for the reading one.
    static constexpr int ACTION_GET_LOGBOEK_INFO = 47;
    static constexpr int ACTION_SET_LOGBOEK_INFO = 48;
    static constexpr int ACTION_REMOVE_USER_PHOTO = 49;
    static constexpr int ACTION_CREATE_ADDRESS = 50;
    static constexpr int ACTION_UPDATE_ADDRESS = 51;
    static constexpr int ACTION_GET_ADDRESSES = 52;
    static constexpr int ACTION_REMOVE_ADDRESS = 53;
    static constexpr int ACTION_CREATE_CITY = 54;
    static constexpr int ACTION_GET_CITIES = 55;
    static constexpr int ACTION_CREATE_CLUSTER = 56;
    static constexpr int ACTION_GET_GROUPS = 57;
    static constexpr int ACTION_GET_CLUSTERS = 58;
    static constexpr int ACTION_CREATE_REPRESSIEVE_FUNCTIE = 59;
    static constexpr int ACTION_GET_REPRESSIEVE_FUNCTIES = 60;
    static constexpr int ACTION_CREATE_FUNCTIE_HISTORY = 61;
    static constexpr int ACTION_GET_FUNCTIE_HISTORY = 62;
    static constexpr int ACTION_REMOVE_FUNCTIE_HISTORY = 63;
    static constexpr int ACTION_UPDATE_FUNCTIE_HISTORY = 64;
    static constexpr int ACTION_CREATE_SPECIALISME = 65;
    static constexpr int ACTION_GET_SPECIALISMEN = 66;
    static constexpr int ACTION_UPDATE_USER_SPECIALISMEN = 67;
    static constexpr int ACTION_CREATE_OPLEIDING = 68;
    static constexpr int ACTION_GET_OPLEIDINGEN = 69;
    static constexpr int ACTION_CREATE_OPLEIDING_HISTORY = 70;
    static constexpr int ACTION_GET_OPLEIDING_HISTORY = 71;
    static constexpr int ACTION_UPDATE_OPLEIDING_HISTORY = 72;
    static constexpr int ACTION_REMOVE_OPLEIDING_HISTORY = 73;
    static constexpr int ACTION_CREATE_INCIDENT = 74;
    // Singular and plural carry the difference: 75 fetches a list and 76 the information of one
    // incident. The same pattern returns at 78 and 79 for INZET.
    static constexpr int ACTION_GET_INCIDENTEN = 75;
    static constexpr int ACTION_GET_INCIDENT_INFO = 76;
    static constexpr int ACTION_CREATE_INZET = 77;
    static constexpr int ACTION_GET_INZETTEN = 78;
    static constexpr int ACTION_GET_INZET_INFO = 79;
    static constexpr int ACTION_CREATE_INZET_TYPE = 80;
    static constexpr int ACTION_GET_INZET_TYPES = 81;
    static constexpr int ACTION_CREATE_CLASSIFICATIE_MONO = 82;
    static constexpr int ACTION_GET_CLASSIFICATIES_MONO = 83;
    static constexpr int ACTION_CREATE_CLASSIFICATIE_MULTI = 84;
    static constexpr int ACTION_GET_CLASSIFICATIES_MULTI = 85;
    static constexpr int ACTION_CREATE_OBJECT_FUNCTIE = 86;
    static constexpr int ACTION_GET_OBJECT_FUNCTIES = 87;
    static constexpr int ACTION_REMOVE_INZET = 88;
    static constexpr int ACTION_REMOVE_INCIDENT = 89;
    // General access uses 90 and 91. Dossier maps have ids of their own, 199 to grant and 329 to
    // revoke, which lie far apart from each other.
    static constexpr int ACTION_GRANT_ACCESS = 90;
    static constexpr int ACTION_REVOKE_ACCESS = 91;
    static constexpr int ACTION_UPDATE_INCIDENT = 92;
    static constexpr int ACTION_UPDATE_INZET = 93;
    static constexpr int ACTION_CREATE_OEFENING = 94;
    static constexpr int ACTION_GET_OEFENINGEN = 95;
    static constexpr int ACTION_GET_OEFENING_INFO = 96;
    static constexpr int ACTION_REMOVE_OEFENING = 97;
    static constexpr int ACTION_UPDATE_OEFENING = 98;
    static constexpr int ACTION_CREATE_LICENSE = 99;
    static constexpr int ACTION_SET_LICENSE_USER = 100;
    static constexpr int ACTION_RENAME_OBJECT = 101;
    // Differs from ACTION_GET_OEFENKAART_BEOORDELING_EVALUATIES, 148, by just the plural in
    // BEOORDELINGEN. The two are separate actions, and the wrong one compiles without a murmur.
    static constexpr int ACTION_GET_OEFENKAART_BEOORDELINGEN_EVALUATIES = 102;
    // Setting is 103, getting 104 and merging 294. Setting and merging are separate ids, so the
    // caller chooses between them by constant and not by a flag.
    static constexpr int ACTION_SET_USER_PAGES_CRUD = 103;
    static constexpr int ACTION_GET_USER_PAGES_CRUD = 104;
    static constexpr int ACTION_GENERATE_REPORT_PDF = 105;
    static constexpr int ACTION_GET_REPORT_GENERATOR_RENDERERS = 106;
    static constexpr int ACTION_GET_LICENSE_INFO = 107;
    static constexpr int ACTION_GET_LICENSES = 108;
    static constexpr int ACTION_GET_LICENSE_USERS = 109;
    static constexpr int ACTION_CREATE_FORM = 110;
    static constexpr int ACTION_UPDATE_FORM_INFO = 111;
    static constexpr int ACTION_REMOVE_FORM = 112;
    static constexpr int ACTION_GET_FORMS = 113;
    static constexpr int ACTION_GET_FORM_INFO = 114;
    static constexpr int ACTION_CREATE_BLOCK = 115;
    static constexpr int ACTION_GET_BLOCK_INFO = 116;
    static constexpr int ACTION_UPDATE_BLOCK_INFO = 117;
    static constexpr int ACTION_REMOVE_BLOCK = 118;
    static constexpr int ACTION_GET_LICENSE_TEAMS = 119;
    // The LOOKUP actions are separate from the GET ones: this is 120, while
    // ACTION_GET_BRANDWEER_RANGEN is 44. Both exist for several kinds, so having one does not mean
    // having chosen the right one.
    static constexpr int ACTION_LOOKUP_BRANDWEER_RANG = 120;
    static constexpr int ACTION_CREATE_QUESTION = 121;
    static constexpr int ACTION_CREATE_LEER_PUNT = 122;
    static constexpr int ACTION_UPDATE_LEER_PUNT_INFO = 123;
    static constexpr int ACTION_GET_LEER_PUNTEN = 124;
    static constexpr int ACTION_GET_LEER_PUNT_INFO = 125;
    static constexpr int ACTION_UPDATE_QUESTION_INFO = 126;
    static constexpr int ACTION_GET_QUESTION_INFO = 127;
    static constexpr int ACTION_REMOVE_QUESTION = 128;
    static constexpr int ACTION_CREATE_FILLED_FORM = 129;
    static constexpr int ACTION_ANSWER_QUESTION = 130;
    static constexpr int ACTION_CREATE_LICENSE_USER = 131;
    static constexpr int ACTION_REMOVE_LEER_PUNT = 132;
    static constexpr int ACTION_GET_FORM_QUESTIONS = 133;
    static constexpr int ACTION_CREATE_AKTIE_PUNT = 134;
    static constexpr int ACTION_LOOKUP_CLUSTER = 135;
    static constexpr int ACTION_CREATE_AKTIE_PUNT_LOG_ITEM = 136;
    static constexpr int ACTION_GET_AKTIE_PUNTEN = 137;
    static constexpr int ACTION_UPDATE_AKTIE_PUNT = 138;
    static constexpr int ACTION_REMOVE_AKTIE_PUNT = 139;
    static constexpr int ACTION_GET_AKTIE_PUNT_LOG_ITEMS = 140;
    static constexpr int ACTION_UPDATE_AKTIE_PUNT_LOG_ITEM = 141;
    static constexpr int ACTION_REMOVE_AKTIE_PUNT_LOG_ITEM = 142;
    static constexpr int ACTION_CREATE_AKTIE_PUNT_TERUGKOPPELING = 143;
    static constexpr int ACTION_GET_AKTIE_PUNT_TERUGKOPPELINGEN = 144;
    static constexpr int ACTION_UPDATE_AKTIE_PUNT_TERUGKOPPELING = 145;
    static constexpr int ACTION_REMOVE_AKTIE_PUNT_TERUGKOPPELING = 146;
    static constexpr int ACTION_MERGE_LICENSES = 147;
    // Reads what ACTION_SET_OEFENKAART_BEOORDELING_EVALUATIES, 303, sets. The plural form, 102, is
    // another action.
    static constexpr int ACTION_GET_OEFENKAART_BEOORDELING_EVALUATIES = 148;
    static constexpr int ACTION_ADD_AKTIE_PUNT_ABONNEMENT = 149;
    static constexpr int ACTION_REMOVE_AKTIE_PUNT_ABONNEMENT = 150;
    static constexpr int ACTION_GET_AKTIE_PUNT_ABONNEMENTEN = 151;
    static constexpr int ACTION_UPDATE_FORM_BLOCKS = 152;
    static constexpr int ACTION_UPDATE_BLOCK_QUESTIONS = 153;
    // The connection actions 154 to 156 name OBJECT and not a particular kind. The opposite
    // direction is read by ACTION_GET_OBJECT_REVERSE_CONNECTIONS, 181, which is not next to them.
    static constexpr int ACTION_ADD_OBJECT_CONNECTION = 154;
    static constexpr int ACTION_GET_OBJECT_CONNECTIONS = 155;
    static constexpr int ACTION_REMOVE_OBJECT_CONNECTION = 156;
    static constexpr int ACTION_GET_FILLED_FORMS = 157;
    static constexpr int ACTION_SET_USER_LOGIN_AND_PASSWORD = 158;
    static constexpr int ACTION_GET_FILLED_FORM_ANSWER = 159;
    static constexpr int ACTION_LOOKUP_REPRESSIEVE_FUNCTIE = 160;
    static constexpr int ACTION_LOOKUP_VOOROPLEIDING = 161;
    static constexpr int ACTION_LOOKUP_OPLEIDING = 162;
    static constexpr int ACTION_LOOKUP_OBJECT_FUNCTIE = 163;
    static constexpr int ACTION_LOOKUP_CLASSIFICATIE_MULTI = 164;
    static constexpr int ACTION_LOOKUP_CLASSIFICATIE_MONO = 165;
    static constexpr int ACTION_LOOKUP_INZET_TYPE = 166;
    static constexpr int ACTION_GET_FILLED_FORM_INFO = 167;
    static constexpr int ACTION_CREATE_REPORT_RENDERER = 168;
    static constexpr int ACTION_UPDATE_FILLED_FORM_INFO = 169;
    static constexpr int ACTION_CREATE_DOSSIER = 170;
    static constexpr int ACTION_GET_DOSSIERS = 171;
    static constexpr int ACTION_GET_DOSSIER_INFO = 172;
    static constexpr int ACTION_UPDATE_DOSSIER_INFO = 173;
    static constexpr int ACTION_REMOVE_DOSSIER = 174;
    // Three further actions return users under similar names: 316 for public users, 331 for those
    // with a role on an object and 333 to find them. They are not aliases of 175.
    static constexpr int ACTION_GET_USERS = 175;
    static constexpr int ACTION_REMOVE_FILLED_FORM = 176;
    static constexpr int ACTION_CREATE_DOSSIER_MAP = 177;
    static constexpr int ACTION_GET_DOSSIER_MAP_INFO = 178;
    static constexpr int ACTION_UPDATE_DOSSIER_MAP_INFO = 179;
    static constexpr int ACTION_REMOVE_DOSSIER_MAP = 180;
    static constexpr int ACTION_GET_OBJECT_REVERSE_CONNECTIONS = 181;
    static constexpr int ACTION_CREATE_DOSSIER_MAP_PAGE = 182;
    static constexpr int ACTION_REMOVE_DOSSIER_MAP_PAGE = 183;
    static constexpr int ACTION_UPDATE_DOSSIER_MAP_PAGE_INFO = 184;
    static constexpr int ACTION_GET_DOSSIER_MAP_PAGE_INFO = 185;
    static constexpr int ACTION_SET_DOSSIER_MAP_PAGE_ITEMS = 186;
    static constexpr int ACTION_CREATE_DOSSIER_MAP_PAGE_COMMENT = 187;
    static constexpr int ACTION_GET_DOSSIER_MAP_PAGE_COMMENTS = 188;
    static constexpr int ACTION_REMOVE_DOSSIER_MAP_PAGE_COMMENT = 189;
    static constexpr int ACTION_SET_REGISTRATIE_PERIODE_ACCOORD = 190;
    static constexpr int ACTION_GET_STRINGS_ACCESS = 191;
    static constexpr int ACTION_SET_STRINGS_ACCESS = 192;
    static constexpr int ACTION_GET_USER_SPECIALISMEN = 193;
    static constexpr int ACTION_LOOKUP_SPECIALISME = 194;
    static constexpr int ACTION_GET_ROOT_GROUPED_ELEMENTS = 195;
    static constexpr int ACTION_REMOVE_LICENSE = 196;
    static constexpr int ACTION_CREATE_GROUPED_ELEMENT = 197;
    static constexpr int ACTION_REMOVE_ELEMENT_FOLDER = 198;
    static constexpr int ACTION_GRANT_ACCESS_DOSSIER_MAP = 199;
    static constexpr int ACTION_CREATE_ELEMENT_FOLDER = 200;
    static constexpr int ACTION_ADD_ELEMENT_FOLDER_ELEMENT = 201;
    static constexpr int ACTION_GET_ELEMENT_FOLDERS = 202;
    static constexpr int ACTION_MAKE_ELEMENT_FOLDERS = 203;
    static constexpr int ACTION_REPARENT_CHILD_ELEMENT = 204;
    static constexpr int ACTION_CREATE_ROOT_GROUPED_ELEMENT = 205;
    static constexpr int ACTION_REMOVE_ELEMENT_FOLDER_ELEMENT = 206;
    static constexpr int ACTION_GET_FILLED_FORM_ANSWERS = 207;
    static constexpr int ACTION_GET_FORM_GRAPH_INFO = 208;
    // Subscribing, reading subscriptions and unsubscribing are 209, 210 and 211, so the reverse of
    // subscribing is two further and not one.
    static constexpr int ACTION_SUBSCRIBE = 209;
    static constexpr int ACTION_GET_SUBSCRIPTIONS = 210;
    static constexpr int ACTION_UNSUBSCRIBE = 211;
    static constexpr int ACTION_GET_REGISTRATIONS = 212;
    static constexpr int ACTION_SET_REGISTRATIONS = 213;
    static constexpr int ACTION_GET_REGISTRATIE_PERIODES = 214;
    static constexpr int ACTION_LOOKUP_CITY = 215;
    static constexpr int ACTION_GET_ANIMATIONS = 216;
    static constexpr int ACTION_GET_GROUP_INFO = 217;
    static constexpr int ACTION_GET_OBJECT_ROLES = 218;
    static constexpr int ACTION_CREATE_USER_PROFILE = 219;
    static constexpr int ACTION_GET_USER_PROFILES = 220;
    static constexpr int ACTION_APPLY_USER_PROFILE = 221;
    static constexpr int ACTION_GET_GROUP_PATHS = 222;
    static constexpr int ACTION_GET_USER_PROFILE_INFO = 223;
    static constexpr int ACTION_UPDATE_USER_PROFILE_INFO = 224;
    static constexpr int ACTION_GET_ASSIGNMENT_RESULT = 225;
    static constexpr int ACTION_GET_ASSIGNMENT_EVALUATION = 226;
    static constexpr int ACTION_GET_STEP_ANSWER = 227;
    static constexpr int ACTION_GET_STEP_QUESTION = 228;
    static constexpr int ACTION_SET_STEP_QUESTION = 229;
    // From here to 238 the create actions follow the order of object types 39 to 47, each 191
    // higher: OBJECT_OEFENKAART_THEMA 39 and 230, OBJECT_OEFENKAART_BEOORDELING 47 and 238. The
    // pattern ends there, since OBJECT_OEFENKAART_OEFENMOMENT is 49 and its create action is 305,
    // so do not compute one from the other.
    static constexpr int ACTION_CREATE_OEFENKAART_THEMA = 230;
    static constexpr int ACTION_CREATE_OEFENKAART_ONDERWERP = 231;
    static constexpr int ACTION_CREATE_OEFENKAART_ONDERDEEL = 232;
    static constexpr int ACTION_CREATE_OEFENKAART_OPDRACHT = 233;
    static constexpr int ACTION_CREATE_OEFENKAART_OEFENING = 234;
    static constexpr int ACTION_CREATE_OEFENKAART_CATEGORY = 235;
    static constexpr int ACTION_CREATE_OEFENKAART_COMPETENTIE = 236;
    static constexpr int ACTION_CREATE_OEFENKAART_CRITERIUM = 237;
    static constexpr int ACTION_CREATE_OEFENKAART_BEOORDELING = 238;
    static constexpr int ACTION_REMOVE_STEP = 239;
    static constexpr int ACTION_REMOVE_OEFENKAART_OEFENING = 240;
    static constexpr int ACTION_GET_ASSIGNMENTS = 241;
    static constexpr int ACTION_CREATE_ASSIGNMENTS = 242;
    static constexpr int ACTION_SET_OEFENKAART_OEFENING_SECTIONS = 243;
    static constexpr int ACTION_SET_OEFENKAART_OEFENING_OPDRACHT_CRITERIA = 244;
    static constexpr int ACTION_REMOVE_PHASE = 245;
    static constexpr int ACTION_SET_ASSIGNMENT_STATUS = 246;
    static constexpr int ACTION_REMOVE_MODULE = 247;
    static constexpr int ACTION_UPDATE_MODULE_INFO = 248;
    static constexpr int ACTION_GET_MODULE_INFO = 249;
    static constexpr int ACTION_GET_OEFENKAART_THEMAS = 250;
    static constexpr int ACTION_GET_OEFENKAART_ONDERWERPEN = 251;
    // The section actions are scattered: add 252, get 276, remove 286, update 287 and reorder 290.
    // Search by the word SECTION to find all of them.
    static constexpr int ACTION_ADD_OEFENKAART_SECTION = 252;
    static constexpr int ACTION_GET_OEFENKAART_ONDERDELEN = 253;
    static constexpr int ACTION_GET_OEFENKAART_OPDRACHTEN = 254;
    static constexpr int ACTION_GET_OEFENKAART_OEFENINGEN = 255;
    static constexpr int ACTION_GET_OEFENKAART_OEFENING_INFO = 256;
    static constexpr int ACTION_GET_MESSAGES = 257;
    static constexpr int ACTION_SET_MESSAGE_READ = 258;
    static constexpr int ACTION_GET_MESSAGE_INFO = 259;
    static constexpr int ACTION_GET_AGENDA = 260;
    static constexpr int ACTION_SEND_MESSAGE = 261;
    static constexpr int ACTION_GET_ASSIGNMENT_INFO = 262;
    static constexpr int ACTION_GET_AKTIE_PUNT_INFO = 263;
    static constexpr int ACTION_GET_AKTIE_PUNT_LOG_ITEM_INFO = 264;
    static constexpr int ACTION_GET_AKTIE_PUNT_TERUGKOPPELING_INFO = 265;
    static constexpr int ACTION_UPDATE_ASSIGNMENT_INFO = 266;
    static constexpr int ACTION_GET_USER_GROUPS = 267;
    static constexpr int ACTION_UPDATE_STEP_INFO = 268;
    static constexpr int ACTION_GET_ASSIGNMENT_EVALUATION_CHECKED = 269;
    static constexpr int ACTION_GET_STEP_ANSWER_CHECKED = 270;
    static constexpr int ACTION_ADD_PELGRAV_REQUEST = 271;
    static constexpr int ACTION_UPDATE_USER_PERIODIC_INFO = 272;
    static constexpr int ACTION_GET_LICENSE_TEAMS_USERS = 273;
    static constexpr int ACTION_REPARENT_ELEMENT_FOLDER = 274;
    static constexpr int ACTION_REPARENT_ELEMENT_FOLDER_ELEMENT = 275;
    static constexpr int ACTION_GET_OEFENKAART_SECTIONS = 276;
    static constexpr int ACTION_UPDATE_OEFENKAART_THEMA = 277;
    static constexpr int ACTION_REMOVE_OEFENKAART_THEMA = 278;
    static constexpr int ACTION_UPDATE_OEFENKAART_ONDERWERP = 279;
    static constexpr int ACTION_REMOVE_OEFENKAART_ONDERWERP = 280;
    static constexpr int ACTION_UPDATE_OEFENKAART_ONDERDEEL = 281;
    static constexpr int ACTION_REMOVE_OEFENKAART_ONDERDEEL = 282;
    static constexpr int ACTION_UPDATE_OEFENKAART_OPDRACHT = 283;
    static constexpr int ACTION_REMOVE_OEFENKAART_OPDRACHT = 284;
    static constexpr int ACTION_GET_OEFENKAART_OPDRACHT = 285;
    static constexpr int ACTION_REMOVE_OEFENKAART_SECTION = 286;
    static constexpr int ACTION_UPDATE_OEFENKAART_SECTION = 287;
    // The active state has two ids: 288 for a licence and 289 for a licence's user. A change meant
    // for one user must use 289.
    static constexpr int ACTION_SET_LICENSE_ACTIVE = 288;
    static constexpr int ACTION_SET_LICENSE_USER_ACTIVE = 289;
    static constexpr int ACTION_REORDER_OEFENKAART_SECTIONS = 290;
    static constexpr int ACTION_UPDATE_OEFENKAART_OEFENING_INFO = 291;
    static constexpr int ACTION_SET_OEFENKAART_OEFENING_INSTROOM = 292;
    static constexpr int ACTION_REMOVE_ASSIGNMENT = 293;
    static constexpr int ACTION_MERGE_USER_PAGES_CRUD = 294;
    static constexpr int ACTION_SET_USER_PASSWORD = 295;
    static constexpr int ACTION_REMOVE_GROUP_USER = 296;
    static constexpr int ACTION_UPDATE_GROUP_INFO = 297;
    static constexpr int ACTION_REMOVE_GROUP = 298;
    static constexpr int ACTION_REMOVE_USER_PROFILE = 299;
    static constexpr int ACTION_GET_PHASE_INFO = 300;
    static constexpr int ACTION_GET_OBJECT_ACCESSIBLE_ROLES = 301;
    static constexpr int ACTION_GET_PHASE_SPECIAL_STEP = 302;
    static constexpr int ACTION_SET_OEFENKAART_BEOORDELING_EVALUATIES = 303;
    static constexpr int ACTION_SET_OEFENKAART_BEOORDELING_OPDRACHTEN = 304;
    static constexpr int ACTION_CREATE_OEFENKAART_OEFENMOMENT = 305;
    static constexpr int ACTION_REMOVE_OEFENKAART_OEFENMOMENT = 306;
    static constexpr int ACTION_GET_OEFENKAART_OEFENMOMENTEN = 307;
    static constexpr int ACTION_GET_OEFENKAART_OEFENMOMENT_INFO = 308;
    static constexpr int ACTION_UPDATE_OEFENKAART_OEFENMOMENT_INFO = 309;
    static constexpr int ACTION_GET_OEFENKAART_BEOORDELING_INFO = 310;
    static constexpr int ACTION_REMOVE_OEFENKAART_BEOORDELING = 311;
    static constexpr int ACTION_FETCH_UPLOAD_FILE = 312;
    // Plural and general, 313. Single parts of one BEOORDELING are set by 303 for its EVALUATIES
    // and 304 for its OPDRACHTEN.
    static constexpr int ACTION_SET_OEFENKAART_BEOORDELINGEN = 313;
    static constexpr int ACTION_POST_MAIL = 314;
    static constexpr int ACTION_SET_LICENSE_TEAMS = 315;
    static constexpr int ACTION_GET_PUBLIC_USERS = 316;
    static constexpr int ACTION_GET_PUBLIC_USER_INFO = 317;
    static constexpr int ACTION_GET_USERS_REPRESSIEVE_FUNCTIES = 318;
    // In this family set mostly comes just before get, as with 319 and 320.
    // ACTION_GET_INCIDENT_UITRUK_METHANE breaks the habit: there get is 457 and set is 458, so
    // adding one to a set id is not a way to reach its get id.
    static constexpr int ACTION_SET_INCIDENT_UITRUK_OPKOMST = 319;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_OPKOMST = 320;
    static constexpr int ACTION_MERGE_USERS = 321;
    static constexpr int ACTION_SET_LICENSE_VERGOEDINGEN = 322;
    static constexpr int ACTION_GET_LICENSE_VERGOEDINGEN = 323;
    static constexpr int ACTION_CLONE_OBJECT = 324;
    static constexpr int ACTION_GET_ANIMATION_INFO = 325;
    static constexpr int ACTION_LOOKUP_ANIMATION = 326;
    static constexpr int ACTION_UPDATE_LICENSE_INFO = 327;
    static constexpr int ACTION_GET_OEFENKAART_CRITERIUM = 328;
    static constexpr int ACTION_REVOKE_ACCESS_DOSSIER_MAP = 329;
    static constexpr int ACTION_GET_ELEMENT_INFO = 330;
    static constexpr int ACTION_GET_OBJECT_USERS_WITH_ROLE = 331;
    static constexpr int ACTION_REPARENT_OEFENKAART_OPDRACHT = 332;
    static constexpr int ACTION_FIND_USERS = 333;
    static constexpr int ACTION_LOOKUP_LOGIN = 334;
    static constexpr int ACTION_CREATE_LICENSE_VOERTUIG = 335;
    static constexpr int ACTION_UPDATE_LICENSE_VOERTUIG = 336;
    static constexpr int ACTION_REMOVE_LICENSE_VOERTUIG = 337;
    static constexpr int ACTION_GET_LICENSE_VOERTUIGEN = 338;
    static constexpr int ACTION_GET_LICENSE_VOERTUIG_INFO = 339;
    static constexpr int ACTION_GET_CBS_FORMULIEREN = 340;
    static constexpr int ACTION_CREATE_CBS_FORMULIER = 341;
    static constexpr int ACTION_GET_CBS_FORMULIER_INFO = 342;
    static constexpr int ACTION_UPDATE_CBS_FORMULIER_INFO = 343;
    static constexpr int ACTION_REMOVE_CBS_FORMULIER = 344;
    static constexpr int ACTION_GET_LICENSE_TEAMS_ROSTER = 345;
    static constexpr int ACTION_REMOVE_PELGRAV_REQUEST = 346;
    static constexpr int ACTION_GET_MUNICIPALS = 347;
    static constexpr int ACTION_GET_LICENSE_DAGDELEN = 348;
    static constexpr int ACTION_SET_BASIS_BESCHIKBAARHEID = 349;
    static constexpr int ACTION_GET_BASIS_BESCHIKBAARHEID = 350;
    static constexpr int ACTION_GET_NIEUWS = 351;
    // PORTAAL, with a double A, is 352 and 353. PORTAL further down is another family, 631 to 634,
    // with create, update, remove and get. The two differ by a single letter in the name.
    static constexpr int ACTION_SET_PORTAAL_SETTINGS = 352;
    static constexpr int ACTION_GET_PORTAAL_SETTINGS = 353;
    static constexpr int ACTION_GET_ENTITY_OBJECT_ROLES = 354;
    static constexpr int ACTION_GET_USER_OEFENKAART_OEFENMOMENTEN = 355;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_VERSLAG = 356;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_VERSLAG = 357;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_TIJDEN = 358;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_TIJDEN = 359;
    // The composed OEFENMOMENT has its own five actions, 360 to 364. The single one is handled by
    // 305 to 309, and 365 moves a single one to another parent.
    static constexpr int ACTION_CREATE_OEFENKAART_SAMENGESTELD_OEFENMOMENT = 360;
    static constexpr int ACTION_UPDATE_OEFENKAART_SAMENGESTELD_OEFENMOMENT = 361;
    static constexpr int ACTION_REMOVE_OEFENKAART_SAMENGESTELD_OEFENMOMENT = 362;
    static constexpr int ACTION_GET_OEFENKAART_SAMENGESTELD_OEFENMOMENT_INFO = 363;
    static constexpr int ACTION_GET_OEFENKAART_SAMENGESTELDE_OEFENMOMENTEN = 364;
    static constexpr int ACTION_REPARENT_OEFENKAART_OEFENMOMENT = 365;
    static constexpr int ACTION_GET_ZORG_NORMEN = 366;
    static constexpr int ACTION_GET_ZORG_NORM_INFO = 367;
    static constexpr int ACTION_CREATE_ZORG_NORM = 368;
    static constexpr int ACTION_UPDATE_ZORG_NORM = 369;
    static constexpr int ACTION_REMOVE_ZORG_NORM = 370;
    static constexpr int ACTION_CREATE_ZORG_NORM_REGEL = 371;
    static constexpr int ACTION_UPDATE_ZORG_NORM_REGEL = 372;
    static constexpr int ACTION_REMOVE_ZORG_NORM_REGEL = 373;
    static constexpr int ACTION_GET_INCIDENT_ZORG_NORM_REGELS = 374;
    static constexpr int ACTION_CREATE_KEURING_HISTORY = 375;
    static constexpr int ACTION_UPDATE_KEURING_HISTORY = 376;
    static constexpr int ACTION_REMOVE_KEURING_HISTORY = 377;
    static constexpr int ACTION_GET_KEURING_HISTORY = 378;
    static constexpr int ACTION_SET_KEURING_INTERVALLEN = 379;
    static constexpr int ACTION_GET_KEURING_INTERVALLEN = 380;
    static constexpr int ACTION_GET_RAPPORT_TYPES = 381;
    static constexpr int ACTION_GET_RAPPORTEN = 382;
    static constexpr int ACTION_CREATE_RAPPORT = 383;
    static constexpr int ACTION_UPDATE_RAPPORT = 384;
    static constexpr int ACTION_REMOVE_RAPPORT = 385;
    static constexpr int ACTION_GET_RAPPORT_INFO = 386;
    static constexpr int ACTION_GENERATE_RAPPORT = 387;
    static constexpr int ACTION_SET_LICENSE_JUBILEA = 388;
    static constexpr int ACTION_GET_LICENSE_JUBILEA = 389;
    static constexpr int ACTION_GET_USER_STATISTIEKEN = 390;
    static constexpr int ACTION_ACCEPTEER_INCIDENT_UITRUK_VERSLAG = 391;
    static constexpr int ACTION_SET_LICENSE_DAGDELEN = 392;
    static constexpr int ACTION_SEND_CBS_FORMULIER = 393;
    // The numbering skips 394, which has no name here. A table indexed by action id would
    // therefore have an empty place.
    static constexpr int ACTION_SET_CBS_FORMULIER_ACCOORD = 395;
    static constexpr int ACTION_CREATE_BEVORDERING = 396;
    static constexpr int ACTION_UPDATE_BEVORDERING = 397;
    static constexpr int ACTION_REMOVE_BEVORDERING = 398;
    static constexpr int ACTION_GET_BEVORDERINGEN = 399;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_VERSLAG_AFGEROND = 400;
    static constexpr int ACTION_CREATE_EXPORT_REGEL = 401;
    static constexpr int ACTION_UPDATE_EXPORT_REGEL = 402;
    static constexpr int ACTION_REMOVE_EXPORT_REGEL = 403;
    static constexpr int ACTION_GET_EXPORT_REGELS = 404;
    static constexpr int ACTION_PROCESS_EXPORT_REGEL = 405;
    static constexpr int ACTION_GET_SERVER_STATUS = 406;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_DISCIPLINES = 407;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_DISCIPLINES = 408;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_GRIP = 409;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_GRIP = 410;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_SITRAP_GHOR = 411;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_SITRAP_GHOR = 412;
    static constexpr int ACTION_SET_VERGOEDING_INFO = 413;
    static constexpr int ACTION_GET_VERGOEDING_INFO = 414;
    static constexpr int ACTION_GET_VERGOEDING_PERIODEN = 415;
    static constexpr int ACTION_CREATE_VERGOEDING_PERIODE = 416;
    static constexpr int ACTION_UPDATE_VERGOEDING_PERIODE = 417;
    static constexpr int ACTION_REMOVE_VERGOEDING_PERIODE = 418;
    static constexpr int ACTION_GET_ZIROP_ONDERDELEN = 419;
    static constexpr int ACTION_GET_VERGOEDING_TABELLEN = 420;
    static constexpr int ACTION_CREATE_VERGOEDING_TABEL = 421;
    static constexpr int ACTION_UPDATE_VERGOEDING_TABEL = 422;
    static constexpr int ACTION_REMOVE_VERGOEDING_TABEL = 423;
    // Combines modules and stands alone among the compensation and ZIROP actions, so its
    // neighbours give no hint of what it belongs to.
    static constexpr int ACTION_COMBINE_MODULES = 424;
    static constexpr int ACTION_CREATE_ZIROP_ONDERDEEL = 425;
    static constexpr int ACTION_UPDATE_ZIROP_ONDERDEEL = 426;
    static constexpr int ACTION_REMOVE_ZIROP_ONDERDEEL = 427;
    static constexpr int ACTION_GET_GMS_RULES = 428;
    static constexpr int ACTION_CREATE_GMS_RULE = 429;
    static constexpr int ACTION_UPDATE_GMS_RULE = 430;
    static constexpr int ACTION_REMOVE_GMS_RULE = 431;
    static constexpr int ACTION_SET_LICENSE_PARAMETERS = 432;
    static constexpr int ACTION_GET_LICENSE_PARAMETERS = 433;
    static constexpr int ACTION_CREATE_LICENSE_PRESET = 434;
    static constexpr int ACTION_UPDATE_LICENSE_PRESET = 435;
    static constexpr int ACTION_REMOVE_LICENSE_PRESET = 436;
    static constexpr int ACTION_GET_LICENSE_PRESETS = 437;
    static constexpr int ACTION_GET_LICENSE_PRESET = 438;
    static constexpr int ACTION_GET_VERGOEDING_ACTIVITEIT_TYPEN = 439;
    static constexpr int ACTION_CREATE_VERGOEDING_ACTIVITEIT_TYPE = 440;
    static constexpr int ACTION_UPDATE_VERGOEDING_ACTIVITEIT_TYPE = 441;
    static constexpr int ACTION_REMOVE_VERGOEDING_ACTIVITEIT_TYPE = 442;
    static constexpr int ACTION_SET_ACTIVITEIT_OPKOMST = 443;
    static constexpr int ACTION_GET_ACTIVITEIT_OPKOMST = 444;
    static constexpr int ACTION_CREATE_VERGOEDING_ACTIVITEIT = 445;
    static constexpr int ACTION_UPDATE_VERGOEDING_ACTIVITEIT = 446;
    static constexpr int ACTION_REMOVE_VERGOEDING_ACTIVITEIT = 447;
    static constexpr int ACTION_GET_VERGOEDING_ACTIVITEITEN = 448;
    static constexpr int ACTION_SET_VERGOEDING_PERIODE_VERWERKT = 449;
    static constexpr int ACTION_SET_PELGRAV_CODES = 450;
    static constexpr int ACTION_GET_PELGRAV_CODES = 451;
    static constexpr int ACTION_CHANGE_USER_LICENSE = 452;
    static constexpr int ACTION_CREATE_PERIODIEKE_VERGOEDING_REGEL = 453;
    static constexpr int ACTION_UPDATE_PERIODIEKE_VERGOEDING_REGEL = 454;
    static constexpr int ACTION_REMOVE_PERIODIEKE_VERGOEDING_REGEL = 455;
    static constexpr int ACTION_GET_PERIODIEKE_VERGOEDING_REGELS = 456;
    // Get is the lower id of this pair and set the higher, the reverse of the other
    // INCIDENT_UITRUK pairs. The matching remove action is 684.
    static constexpr int ACTION_GET_INCIDENT_UITRUK_METHANE = 457;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_METHANE = 458;
    static constexpr int ACTION_IMPORT_INCIDENT_ABONNEES = 459;
    static constexpr int ACTION_GET_INCIDENT_ABONNEES = 460;
    static constexpr int ACTION_CREATE_CURSUS = 461;
    static constexpr int ACTION_UPDATE_CURSUS = 462;
    static constexpr int ACTION_REMOVE_CURSUS = 463;
    static constexpr int ACTION_GET_CURSUS_INFO = 464;
    static constexpr int ACTION_GET_CURSUSSEN = 465;
    static constexpr int ACTION_CREATE_CURSUS_MOMENT = 466;
    static constexpr int ACTION_UPDATE_CURSUS_MOMENT = 467;
    static constexpr int ACTION_REMOVE_CURSUS_MOMENT = 468;
    static constexpr int ACTION_GET_CURSUS_MOMENT_INFO = 469;
    static constexpr int ACTION_GET_CURSUS_MOMENTEN = 470;
    static constexpr int ACTION_GET_LICENSE_FEESTDAGEN = 471;
    static constexpr int ACTION_SET_LICENSE_FEESTDAGEN = 472;
    static constexpr int ACTION_CREATE_VERGOEDING_CORRECTIE = 473;
    static constexpr int ACTION_REMOVE_VERGOEDING_CORRECTIE = 474;
    static constexpr int ACTION_GET_VERGOEDING_CORRECTIES = 475;
    // OBJECT_GROUP is not GROUP: the actions 476 to 482 group objects, while ACTION_CREATE_GROUP,
    // 18, and its relatives deal with groups that have users.
    static constexpr int ACTION_CREATE_OBJECT_GROUP = 476;
    static constexpr int ACTION_UPDATE_OBJECT_GROUP = 477;
    static constexpr int ACTION_REMOVE_OBJECT_GROUP = 478;
    static constexpr int ACTION_GET_OBJECT_GROUP = 479;
    static constexpr int ACTION_GET_OBJECT_GROUPS = 480;
    // Adding and removing a member, 481 and 482, leave the group as such to 476 to 478. Removing
    // an object from a group and removing the group are thus two different ids.
    static constexpr int ACTION_ADD_OBJECT_TO_GROUP = 481;
    static constexpr int ACTION_REMOVE_OBJECT_FROM_GROUP = 482;
    static constexpr int ACTION_CREATE_CURSUS_ASSIGNMENT = 483;
    static constexpr int ACTION_SET_DUIKREGISTRATIE = 484;
    static constexpr int ACTION_GET_DUIKREGISTRATIE = 485;
    static constexpr int ACTION_SET_DUIKREGISTRATIE_PERSOON = 486;
    static constexpr int ACTION_GET_DUIKREGISTRATIE_PERSOON = 487;
    static constexpr int ACTION_GET_OBJECT_TAGS = 488;
    static constexpr int ACTION_SET_OBJECT_TAGS = 489;
    static constexpr int ACTION_CREATE_VERZUIM_RAPPORTAGE = 490;
    static constexpr int ACTION_UPDATE_VERZUIM_RAPPORTAGE = 491;
    static constexpr int ACTION_REMOVE_VERZUIM_RAPPORTAGE = 492;
    static constexpr int ACTION_GET_VERZUIM_RAPPORTAGES = 493;
    static constexpr int ACTION_CREATE_VERZUIM_LOGBOEK = 494;
    static constexpr int ACTION_UPDATE_VERZUIM_LOGBOEK = 495;
    static constexpr int ACTION_REMOVE_VERZUIM_LOGBOEK = 496;
    static constexpr int ACTION_GET_VERZUIM_LOGBOEKEN = 497;
    static constexpr int ACTION_CREATE_VACATURE = 498;
    static constexpr int ACTION_UPDATE_VACATURE = 499;
    static constexpr int ACTION_REMOVE_VACATURE = 500;
    static constexpr int ACTION_GET_VACATURES = 501;
    static constexpr int ACTION_CREATE_MD_LOGITEM = 502;
    static constexpr int ACTION_UPDATE_MD_LOGITEM = 503;
    static constexpr int ACTION_REMOVE_MD_LOGITEM = 504;
    static constexpr int ACTION_GET_MD_LOGITEMS = 505;
    static constexpr int ACTION_CREATE_AUTO_GRANT = 506;
    static constexpr int ACTION_UPDATE_AUTO_GRANT = 507;
    static constexpr int ACTION_REMOVE_AUTO_GRANT = 508;
    static constexpr int ACTION_GET_AUTO_GRANTS = 509;
    static constexpr int ACTION_APPLY_AUTO_GRANTS = 510;
    static constexpr int ACTION_REMOVE_USER = 511;
    static constexpr int ACTION_CREATE_ZIP_ARCHIVE = 512;
    // Categories for objects in general use 513 to 517. OEFENKAART, media, CURSUS_MOMENT and group
    // categories each have their own create action.
    static constexpr int ACTION_CREATE_OBJECT_CATEGORY = 513;
    static constexpr int ACTION_UPDATE_OBJECT_CATEGORY = 514;
    static constexpr int ACTION_REMOVE_OBJECT_CATEGORY = 515;
    static constexpr int ACTION_ADD_OBJECTS_TO_CATEGORY = 516;
    static constexpr int ACTION_REMOVE_OBJECTS_FROM_CATEGORY = 517;
    // Signing on and off are separate actions, 518 and 519, not one action with a flag. The
    // waiting list has its own pair, 579 and 580.
    static constexpr int ACTION_OEFENMOMENT_AANMELDEN = 518;
    static constexpr int ACTION_OEFENMOMENT_AFMELDEN = 519;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_MIJN_ERVARING = 520;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_MIJN_ERVARING = 521;
    static constexpr int ACTION_GET_INCIDENT_ERVARINGEN = 522;
    static constexpr int ACTION_CREATE_SALARISSCHAAL = 523;
    static constexpr int ACTION_UPDATE_SALARISSCHAAL = 524;
    static constexpr int ACTION_REMOVE_SALARISSCHAAL = 525;
    static constexpr int ACTION_GET_SALARISSCHALEN = 526;
    static constexpr int ACTION_GET_PERIODIEKE_VERGOEDING_REGEL_INFO = 527;
    static constexpr int ACTION_SET_USER_START_PAGE = 528;
    static constexpr int ACTION_GET_PERIODIEKE_VERGOEDINGEN = 529;
    static constexpr int ACTION_CREATE_OEFENPROFIEL = 530;
    static constexpr int ACTION_UPDATE_OEFENPROFIEL = 531;
    static constexpr int ACTION_REMOVE_OEFENPROFIEL = 532;
    static constexpr int ACTION_GET_OEFENPROFIEL_INFO = 533;
    // Stands beside ACTION_GET_OEFENPROFIEL_INFO, 533. Both read, and both names are singular, so
    // check which answer the caller expects.
    static constexpr int ACTION_GET_OEFENPROFIEL = 534;
    static constexpr int ACTION_CREATE_OEFENPROFIEL_MOMENT = 535;
    static constexpr int ACTION_UPDATE_OEFENPROFIEL_MOMENT = 536;
    static constexpr int ACTION_REMOVE_OEFENPROFIEL_MOMENT = 537;
    static constexpr int ACTION_GET_OEFENPROFIEL_MOMENT_INFO = 538;
    static constexpr int ACTION_GET_OEFENPROFIEL_MOMENT = 539;
    static constexpr int ACTION_PROCESS_PERIODIEKE_VERGOEDINGEN = 540;
    static constexpr int ACTION_SET_USER_RIJBEWIJS = 541;
    static constexpr int ACTION_REMOVE_USER_RIJBEWIJS = 542;
    static constexpr int ACTION_GET_OEFENPROFIEL_MOMENT_STATISTIEKEN = 543;
    static constexpr int ACTION_CREATE_DECLARATIE_TYPE = 544;
    static constexpr int ACTION_UPDATE_DECLARATIE_TYPE = 545;
    static constexpr int ACTION_REMOVE_DECLARATIE_TYPE = 546;
    static constexpr int ACTION_GET_DECLARATIE_TYPEN = 547;
    static constexpr int ACTION_CREATE_DECLARATIE = 548;
    static constexpr int ACTION_UPDATE_DECLARATIE = 549;
    static constexpr int ACTION_REMOVE_DECLARATIE = 550;
    static constexpr int ACTION_GET_DECLARATIES = 551;
    static constexpr int ACTION_SET_INCIDENT_UITRUK_OPKOMST_AFGEROND = 552;
    static constexpr int ACTION_UPDATE_VERGOEDING_CORRECTIE = 553;
    static constexpr int ACTION_SET_OEFENMOMENT_OPKOMST_AFGEROND = 554;
    static constexpr int ACTION_CREATE_ROLE = 555;
    static constexpr int ACTION_UPDATE_ROLE = 556;
    static constexpr int ACTION_REMOVE_ROLE = 557;
    static constexpr int ACTION_GET_ROLES = 558;
    static constexpr int ACTION_GET_ROLE_INFO = 559;
    static constexpr int ACTION_GET_MIJN_VERGOEDINGEN = 560;
    // The word ACTION occurs twice on purpose: the first is the prefix of this block, the second
    // the thing that is created. The same holds for ACTION_CREATE_ACTION_CODE, 789.
    static constexpr int ACTION_CREATE_ACTION = 561;
    static constexpr int ACTION_UPDATE_ACTION = 562;
    static constexpr int ACTION_REMOVE_ACTION = 563;
    static constexpr int ACTION_GET_ACTIONS = 564;
    static constexpr int ACTION_GET_ACTION_INFO = 565;
    static constexpr int ACTION_CREATE_CONSTANT_CATEGORIE = 566;
    static constexpr int ACTION_UPDATE_CONSTANT_CATEGORIE = 567;
    static constexpr int ACTION_REMOVE_CONSTANT_CATEGORIE = 568;
    static constexpr int ACTION_GET_CONSTANT_CATEGORIES = 569;
    static constexpr int ACTION_CREATE_CONSTANT = 570;
    static constexpr int ACTION_UPDATE_CONSTANT = 571;
    static constexpr int ACTION_REMOVE_CONSTANT = 572;
    // A licence's constant is set or removed, 573 and 574, and has no create action of its own,
    // unlike the constant itself, which has create, update and remove at 570 to 572.
    static constexpr int ACTION_SET_LICENSE_CONSTANT = 573;
    static constexpr int ACTION_REMOVE_LICENSE_CONSTANT = 574;
    static constexpr int ACTION_GET_CONSTANTS = 575;
    // The numbering skips 576 to 578. This pair concerns the waiting list; 518 and 519 concern the
    // OEFENMOMENT itself.
    static constexpr int ACTION_OEFENMOMENT_WACHTRIJ_INSCHRIJVEN = 579;
    static constexpr int ACTION_OEFENMOMENT_WACHTRIJ_UITSCHRIJVEN = 580;
    static constexpr int ACTION_CREATE_MEDIA_CATEGORY = 581;
    static constexpr int ACTION_GET_MEDIA_CATEGORIES = 582;
    static constexpr int ACTION_GET_LICENSE_NOTIFICATIONS = 583;
    static constexpr int ACTION_CREATE_LICENSE_NOTIFICATION = 584;
    static constexpr int ACTION_UPDATE_LICENSE_NOTIFICATION = 585;
    static constexpr int ACTION_SET_OEFENMOMENT_OPKOMST_GEACCORDEERD = 586;
    static constexpr int ACTION_SET_OEFENMOMENT_DEFINITIEF = 587;
    static constexpr int ACTION_CREATE_CURSUS_MOMENT_CATEGORY = 588;
    static constexpr int ACTION_GET_CURSUS_MOMENT_CATEGORIES = 589;
    static constexpr int ACTION_UPDATE_OWN_ADDRESS = 590;
    static constexpr int ACTION_COPY_OBJECT_ACCESS = 591;
    static constexpr int ACTION_UPDATE_OPLEIDING = 592;
    static constexpr int ACTION_REMOVE_OPLEIDING = 593;
    static constexpr int ACTION_CREATE_OEFEN_FUNCTIE = 594;
    static constexpr int ACTION_UPDATE_OEFEN_FUNCTIE = 595;
    static constexpr int ACTION_REMOVE_OEFEN_FUNCTIE = 596;
    static constexpr int ACTION_GET_OEFEN_FUNCTIES = 597;
    static constexpr int ACTION_LOOKUP_OEFEN_FUNCTIE = 598;
    static constexpr int ACTION_CREATE_SALARISSCHAAL_HISTORY = 599;
    static constexpr int ACTION_UPDATE_SALARISSCHAAL_HISTORY = 600;
    static constexpr int ACTION_REMOVE_SALARISSCHAAL_HISTORY = 601;
    static constexpr int ACTION_GET_SALARISSCHALEN_HISTORY = 602;
    // Another skip: 603 to 607 have no name here. The remove action that goes with this pair is
    // spelled ACTION_REMOVE_INZETVERSLAG_TGV, 683, so a search for INCIDENT_UITRUK_TGV does not
    // find it.
    static constexpr int ACTION_SET_INCIDENT_UITRUK_TGV = 608;
    static constexpr int ACTION_GET_INCIDENT_UITRUK_TGV = 609;
    static constexpr int ACTION_GET_ZIEKENHUIZEN = 610;
    static constexpr int ACTION_SET_PAGE_SETTINGS = 611;
    static constexpr int ACTION_GET_PAGE_SETTINGS = 612;
    static constexpr int ACTION_CREATE_GROUP_CATEGORY = 613;
    static constexpr int ACTION_UPDATE_GROUP_CATEGORY = 614;
    static constexpr int ACTION_REMOVE_GROUP_CATEGORY = 615;
    static constexpr int ACTION_GET_GROUP_CATEGORIES = 616;
    static constexpr int ACTION_SET_GROUP_CATEGORIES = 617;
    static constexpr int ACTION_GET_LOGS = 618;
    static constexpr int ACTION_REMOVE_LOG = 619;
    static constexpr int ACTION_SET_LOG_ITEM = 620;
    static constexpr int ACTION_GET_LOG_ITEM = 621;
    static constexpr int ACTION_CREATE_ENTITYSELECTOR_PRESET = 622;
    static constexpr int ACTION_UPDATE_ENTITYSELECTOR_PRESET = 623;
    static constexpr int ACTION_REMOVE_ENTITYSELECTOR_PRESET = 624;
    static constexpr int ACTION_GET_ENTITYSELECTOR_PRESETS = 625;
    static constexpr int ACTION_GET_ENTITYSELECTOR_PRESET_INFO = 626;
    static constexpr int ACTION_GET_GROUP_CATEGORIE_INFO = 627;
    static constexpr int ACTION_GET_ADDRESS_SECRET_PHONE = 628;
    static constexpr int ACTION_GET_EMAIL_TEMPLATES = 629;
    static constexpr int ACTION_GET_EMAIL_TEMPLATE_TYPES = 630;
    // The family with a single A: 631 to 634. ACTION_SET_PORTAAL_SETTINGS, 352, is another action
    // with nearly the same name.
    static constexpr int ACTION_CREATE_PORTAL_SETTINGS = 631;
    static constexpr int ACTION_UPDATE_PORTAL_SETTINGS = 632;
    static constexpr int ACTION_REMOVE_PORTAL_SETTINGS = 633;
    static constexpr int ACTION_GET_PORTAL_SETTINGS = 634;
    static constexpr int ACTION_CREATE_WIDGET_SETTINGS = 635;
    static constexpr int ACTION_UPDATE_WIDGET_SETTINGS = 636;
    static constexpr int ACTION_REMOVE_WIDGET_SETTINGS = 637;
    static constexpr int ACTION_GET_WIDGET_SETTINGS = 638;
    static constexpr int ACTION_UPDATE_EMAIL_TEMPLATE = 639;
    static constexpr int ACTION_CREATE_EMAIL_TEMPLATE = 640;
    static constexpr int ACTION_CREATE_NOTITIES = 641;
    static constexpr int ACTION_UPDATE_NOTITIES = 642;
    static constexpr int ACTION_REMOVE_NOTITIES = 643;
    static constexpr int ACTION_GET_NOTITIES = 644;
    static constexpr int ACTION_CREATE_USER_SPECIALISMEN = 645;
    static constexpr int ACTION_REMOVE_USER_SPECIALISMEN = 646;
    // The report actions come in threes: set, get and remove at 647 to 649, the next three at 650
    // to 652, and the BV ones at 738 to 740. ACTION_REMOVE_INZETVERSLAG_OVDG, 682, differs from
    // 649 in its last letter alone.
    static constexpr int ACTION_SET_INZETVERSLAG_OVDB = 647;
    static constexpr int ACTION_GET_INZETVERSLAG_OVDB = 648;
    static constexpr int ACTION_REMOVE_INZETVERSLAG_OVDB = 649;
    static constexpr int ACTION_SET_INZETVERSLAG_AGS = 650;
    static constexpr int ACTION_GET_INZETVERSLAG_AGS = 651;
    static constexpr int ACTION_REMOVE_INZETVERSLAG_AGS = 652;
    static constexpr int ACTION_CREATE_NIEUWS = 653;
    static constexpr int ACTION_UPDATE_NIEUWS = 654;
    static constexpr int ACTION_REMOVE_NIEUWS = 655;
    // The FINANCIEN actions come in fours, create, update, get and get info: 656 to 659, 660 to
    // 663, 664 to 667 and 668 to 671. ACTION_GET_OBJECT_INFO at 672 breaks the rhythm, so the next
    // four start at 673 and not at 672.
    static constexpr int ACTION_CREATE_FINANCIEN_ARTIKEL = 656;
    static constexpr int ACTION_UPDATE_FINANCIEN_ARTIKEL = 657;
    static constexpr int ACTION_GET_FINANCIEN_ARTIKELEN = 658;
    static constexpr int ACTION_GET_FINANCIEN_ARTIKEL_INFO = 659;
    static constexpr int ACTION_CREATE_FINANCIEN_KLANT = 660;
    static constexpr int ACTION_UPDATE_FINANCIEN_KLANT = 661;
    static constexpr int ACTION_GET_FINANCIEN_KLANTEN = 662;
    static constexpr int ACTION_GET_FINANCIEN_KLANT_INFO = 663;
    static constexpr int ACTION_CREATE_FINANCIEN_FACTUUR = 664;
    static constexpr int ACTION_UPDATE_FINANCIEN_FACTUUR = 665;
    static constexpr int ACTION_GET_FINANCIEN_FACTUREN = 666;
    static constexpr int ACTION_GET_FINANCIEN_FACTUUR_INFO = 667;
    static constexpr int ACTION_CREATE_FINANCIEN_OFFERTE = 668;
    static constexpr int ACTION_UPDATE_FINANCIEN_OFFERTE = 669;
    static constexpr int ACTION_GET_FINANCIEN_OFFERTES = 670;
    static constexpr int ACTION_GET_FINANCIEN_OFFERTE_INFO = 671;
    static constexpr int ACTION_GET_OBJECT_INFO = 672;
    static constexpr int ACTION_CREATE_FINANCIEN_STANDAARD_TEKST = 673;
    static constexpr int ACTION_UPDATE_FINANCIEN_STANDAARD_TEKST = 674;
    static constexpr int ACTION_GET_FINANCIEN_STANDAARD_TEKST = 675;
    static constexpr int ACTION_GET_FINANCIEN_STANDAARD_TEKST_INFO = 676;
    static constexpr int ACTION_CREATE_QB_PRESET = 677;
    static constexpr int ACTION_UPDATE_QB_PRESET = 678;
    static constexpr int ACTION_REMOVE_QB_PRESET = 679;
    static constexpr int ACTION_GET_QB_PRESETS = 680;
    static constexpr int ACTION_GET_QB_PRESET_INFO = 681;
    static constexpr int ACTION_REMOVE_INZETVERSLAG_OVDG = 682;
    static constexpr int ACTION_REMOVE_INZETVERSLAG_TGV = 683;
    static constexpr int ACTION_REMOVE_INCIDENT_UITRUK_METHANE = 684;
    static constexpr int ACTION_CREATE_INZET_ROL = 685;
    static constexpr int ACTION_GET_INZET_ROLLEN = 686;
    static constexpr int ACTION_GET_INCIDENT_KLADBLOK_INFO = 687;
    static constexpr int ACTION_CREATE_FINANCIEN_ARTIKEL_GROEP = 688;
    static constexpr int ACTION_UPDATE_FINANCIEN_ARTIKEL_GROEP = 689;
    static constexpr int ACTION_GET_FINANCIEN_ARTIKEL_GROEP = 690;
    static constexpr int ACTION_GET_FINANCIEN_ARTIKEL_GROEP_INFO = 691;
    static constexpr int ACTION_CREATE_FINANCIEN_KLANT_GROEP = 692;
    static constexpr int ACTION_UPDATE_FINANCIEN_KLANT_GROEP = 693;
    static constexpr int ACTION_GET_FINANCIEN_KLANT_GROEP = 694;
    static constexpr int ACTION_GET_FINANCIEN_KLANT_GROEP_INFO = 695;
    // The remove actions of the FINANCIEN family are kept apart from their fours and fill 696 to
    // 702, in the order article, customer, invoice, quotation, standard text and then the two
    // groups.
    static constexpr int ACTION_REMOVE_FINANCIEN_ARTIKEL = 696;
    static constexpr int ACTION_REMOVE_FINANCIEN_KLANT = 697;
    static constexpr int ACTION_REMOVE_FINANCIEN_FACTUUR = 698;
    static constexpr int ACTION_REMOVE_FINANCIEN_OFFERTE = 699;
    static constexpr int ACTION_REMOVE_FINANCIEN_STANDAARD_TEKST = 700;
    static constexpr int ACTION_REMOVE_FINANCIEN_ARTIKEL_GROEP = 701;
    static constexpr int ACTION_REMOVE_FINANCIEN_KLANT_GROEP = 702;
    // The numbering jumps from 702 to 710 and, two lines further, from 711 to 738. Code that walks
    // over the ids has to take them from integerConstants() and not count upwards.
    static constexpr int ACTION_CREATE_DOCUMENTMANAGEMENT_STATUS = 710;
    static constexpr int ACTION_GET_DOCUMENTMANAGEMENT_STATUSSEN = 711;
    static constexpr int ACTION_SET_INZETVERSLAG_BV = 738;
    static constexpr int ACTION_GET_INZETVERSLAG_BV = 739;
    static constexpr int ACTION_REMOVE_INZETVERSLAG_BV = 740;
    static constexpr int ACTION_CREATE_PROCESMANAGEMENT_STATUS = 741;
    static constexpr int ACTION_GET_PROCESMANAGEMENT_STATUSSEN = 742;
    static constexpr int ACTION_CREATE_VERGOEDING_ACCORDEER_CODE = 743;
    static constexpr int ACTION_UPDATE_VERGOEDING_ACCORDEER_CODE = 744;
    static constexpr int ACTION_REMOVE_VERGOEDING_ACCORDEER_CODE = 745;
    static constexpr int ACTION_GET_VERGOEDING_ACCORDEER_CODES = 746;
    static constexpr int ACTION_GET_AUTHORITIES = 747;
    static constexpr int ACTION_CREATE_AUTHORITY = 748;
    static constexpr int ACTION_UPDATE_AUTHORITY = 749;
    static constexpr int ACTION_REMOVE_AUTHORITY = 750;
    static constexpr int ACTION_ADD_CURSUSMOMENT_USERS = 751;
    static constexpr int ACTION_REMOVE_CURSUSMOMENT_USERS = 752;
    static constexpr int ACTION_GET_OAS_EVENT_DEFINITION_OBJECTS = 753;
    static constexpr int ACTION_SET_OAS_EVENT_DEFINITION_OBJECTS = 754;
    static constexpr int ACTION_CREATE_INTERVENTIE = 755;
    static constexpr int ACTION_UPDATE_INTERVENTIE = 756;
    static constexpr int ACTION_REMOVE_INTERVENTIE = 757;
    static constexpr int ACTION_GET_INTERVENTIES = 758;
    static constexpr int ACTION_GET_INTERVENTIE_INFO = 759;
    // 760 has no name here, the last gap in the action ids. From 761 to 792 they follow on.
    static constexpr int ACTION_CREATE_LOOPBAAN_SUBMUTATIE = 761;
    static constexpr int ACTION_UPDATE_LOOPBAAN_SUBMUTATIE = 762;
    static constexpr int ACTION_REMOVE_LOOPBAAN_SUBMUTATIE = 763;
    static constexpr int ACTION_GET_LOOPBAAN_SUBMUTATIES = 764;
    static constexpr int ACTION_CREATE_LOOPBAAN_DIENSTVERBAND = 765;
    static constexpr int ACTION_UPDATE_LOOPBAAN_DIENSTVERBAND = 766;
    static constexpr int ACTION_REMOVE_LOOPBAAN_DIENSTVERBAND = 767;
    static constexpr int ACTION_GET_LOOPBAAN_DIENSTVERBANDEN = 768;
    static constexpr int ACTION_CREATE_USER_STATUS = 769;
    static constexpr int ACTION_UPDATE_USER_STATUS = 770;
    static constexpr int ACTION_REMOVE_USER_STATUS = 771;
    static constexpr int ACTION_GET_USER_STATUSSEN = 772;
    static constexpr int ACTION_CREATE_LOOPBAAN_HOOFDMUTATIE = 773;
    static constexpr int ACTION_UPDATE_LOOPBAAN_HOOFDMUTATIE = 774;
    static constexpr int ACTION_REMOVE_LOOPBAAN_HOOFDMUTATIE = 775;
    static constexpr int ACTION_GET_LOOPBAAN_HOOFDMUTATIE_INFO = 776;
    static constexpr int ACTION_CREATE_VERVOER_TYPEN = 777;
    static constexpr int ACTION_GET_VERVOER_TYPEN = 778;
    static constexpr int ACTION_CREATE_USER_TITEL = 779;
    static constexpr int ACTION_GET_USER_TITELS = 780;
    static constexpr int ACTION_CREATE_USER_TITEL_HISTORIE = 781;
    static constexpr int ACTION_UPDATE_USER_TITEL_HISTORIE = 782;
    static constexpr int ACTION_REMOVE_USER_TITEL_HISTORIE = 783;
    static constexpr int ACTION_GET_USER_TITEL_HISTORIE = 784;
    static constexpr int ACTION_CREATE_USER_ERETEKEN_HISTORIE = 785;
    static constexpr int ACTION_UPDATE_USER_ERETEKEN_HISTORIE = 786;
    static constexpr int ACTION_REMOVE_USER_ERETEKEN_HISTORIE = 787;
    static constexpr int ACTION_GET_USER_ERETEKEN_HISTORIE = 788;
    static constexpr int ACTION_CREATE_ACTION_CODE = 789;
    static constexpr int ACTION_GET_ACTION_CODES = 790;
    static constexpr int ACTION_USE_ACTION_CODE = 791;
    static constexpr int ACTION_SET_LICENSE_NBBE_CODES = 792;
    // Has the same value as ACTION_SET_LICENSE_NBBE_CODES. A switch with both names as case labels
    // does not compile, and a search from number to name finds two entries for 792, so the number
    // alone does not tell reading from writing.
    static constexpr int ACTION_GET_LICENSE_NBBE_CODES = 792;

    // Codes of ADDRESS_TYPES.
    static constexpr int ADDRESS_GENERIC = 1;
    static constexpr int ADDRESS_HOME = 2;
    static constexpr int ADDRESS_OFFICE = 3;
    static constexpr int ADDRESS_WARNING = 4;
    // Declared before ADDRESS_POSTAL although its value is higher, 6 against 5. integerConstants()
    // reports declaration order, so its entries must not be taken as sorted by value.
    static constexpr int ADDRESS_INVOICE = 6;
    static constexpr int ADDRESS_POSTAL = 5;
    // The address codes fill 1 to 7. They are plain numbers, so 3 is ADDRESS_OFFICE and not
    // generic and home together.
    static constexpr int ADDRESS_RESIDENTIAL = 7;

    // Codes of GENDERS.
    static constexpr int GENDER_MALE = 1;
    // The codes are 1 and 2, so 0 matches neither. Test against a constant and not for zero or
    // nonzero.
    static constexpr int GENDER_FEMALE = 2;

    // Codes of BURGERLIJKE_STAAT.

    // Codes of RIJBEWIJS_TYPES.
    static constexpr int RIJBEWIJS_A = 1;
    // Licence categories are numbered 1 to 13 and are not bits: 3 is C1 and not A with B. Several
    // licences of one person need a list of codes, not one combined number.
    static constexpr int RIJBEWIJS_B = 2;
    static constexpr int RIJBEWIJS_C1 = 3;
    static constexpr int RIJBEWIJS_C = 4;
    static constexpr int RIJBEWIJS_D1 = 5;
    static constexpr int RIJBEWIJS_D = 6;
    // The five categories with a trailer letter lie 5 above their base: B 2 and BE 7, C1 3 and C1E
    // 8, up to D 6 and DE 11. A has no such partner, and 5 added to it gives 6, which is D.
    static constexpr int RIJBEWIJS_BE = 7;
    static constexpr int RIJBEWIJS_C1E = 8;
    static constexpr int RIJBEWIJS_CE = 9;
    static constexpr int RIJBEWIJS_D1E = 10;
    static constexpr int RIJBEWIJS_DE = 11;
    static constexpr int RIJBEWIJS_AM = 12;
    static constexpr int RIJBEWIJS_T = 13;

    // Codes of PERSONEELNUMMER_TYPES.
    static constexpr int PERSONEELSNUMMER_TYPE_EIGEN = 1;
    // These names are spelled PERSONEELSNUMMER, with an S, while the table is
    // PERSONEELNUMMER_TYPES without it. A search for one spelling misses the other.
    static constexpr int PERSONEELSNUMMER_TYPE_PIMS = 2;
    static constexpr int PERSONEELSNUMMER_TYPE_BEAUFORT = 3;
    // A VOLGNR has a code apart from the number it goes with: 11 here beside 3, 10 beside 9, and
    // 14 beside 2. Only the second pair is adjacent, so name both codes.
    static constexpr int PERSONEELSNUMMER_TYPE_BEAUFORT_VOLGNR = 11;
    static constexpr int PERSONEELSNUMMER_TYPE_PION = 4;
    static constexpr int PERSONEELSNUMMER_TYPE_EMIS = 5;
    static constexpr int PERSONEELSNUMMER_TYPE_AFAS = 6;
    static constexpr int PERSONEELSNUMMER_TYPE_NBBE = 7;
    static constexpr int PERSONEELSNUMMER_TYPE_QVEXPORT = 8;
    static constexpr int PERSONEELSNUMMER_TYPE_WORKFORCE = 9;
    static constexpr int PERSONEELSNUMMER_TYPE_WORKFORCE_VOLGNR = 10;
    static constexpr int PERSONEELSNUMMER_TYPE_LIDID_BVV = 12;
    static constexpr int PERSONEELSNUMMER_TYPE_WEDDECENTRALE = 13;
    static constexpr int PERSONEELSNUMMER_TYPE_PIMS_VOLGNR = 14;

    // Codes of PASPOORT_TYPES.
    static constexpr int IDENTITEIT_PASPOORT = 1;
    // 1 is the passport and 2 the other document. The constants start with IDENTITEIT while the
    // table is called PASPOORT_TYPES, though it covers both.
    static constexpr int IDENTITEIT_IDENTIFICATIE = 2;

    // Codes of BLOEDGROEPEN.
    static constexpr int BLOEDGROEP_0_POSITIEF = 1;
    // The four positive groups are 1 to 4 and the four negative ones 5 to 8 in the same order, so
    // a negative code is its positive one plus 4: A positive is 2 and A negative is 6.
    static constexpr int BLOEDGROEP_A_POSITIEF = 2;
    static constexpr int BLOEDGROEP_B_POSITIEF = 3;
    static constexpr int BLOEDGROEP_AB_POSITIEF = 4;
    // The group is written with the digit 0 in these names and not with the letter O, which
    // matters when typing or searching for them.
    static constexpr int BLOEDGROEP_0_NEGATIEF = 5;
    static constexpr int BLOEDGROEP_A_NEGATIEF = 6;
    static constexpr int BLOEDGROEP_B_NEGATIEF = 7;
    static constexpr int BLOEDGROEP_AB_NEGATIEF = 8;

    // Codes of CONTACT_TYPEN.
    static constexpr int CONTACT_TYPE_EIGEN = 1;
    // The own contact is 1, the partner 2 and a child 3. The code tells the relation and not the
    // person, so two children share code 3.
    static constexpr int CONTACT_TYPE_PARTNER = 2;
    static constexpr int CONTACT_TYPE_KIND = 3;

    // Codes of JANEEOPTIONS.

    // Codes of DIENSTBETREKKINGEN.
    static constexpr int DIENSTBETREKKING_ZELFSTANDIGE = 1;
    // Do not mix this set with DIENSTVERBANDEN below: 2 means LOONDIENST here and BEROEPS there.
    static constexpr int DIENSTBETREKKING_LOONDIENST = 2;

    // Codes of DIENSTVERBANDEN.
    static constexpr int DIENSTVERBAND_VRIJWILLIGER = 1;
    // Each value from 1 to 32 is a separate bit, so one number can name several: 1 | 4 = 5 is
    // VRIJWILLIGER with INHUUR. A new entry would need 64; 6 would read as BEROEPS with INHUUR.
    static constexpr int DIENSTVERBAND_BEROEPS = 2;
    static constexpr int DIENSTVERBAND_INHUUR = 4;
    static constexpr int DIENSTVERBAND_ADMINISTRATIEF = 8;
    static constexpr int DIENSTVERBAND_GEMEENTE = 16;
    static constexpr int DIENSTVERBAND_HULPCENTRUM = 32;

    // Codes of DIENSTVERBAND_STATUSSEN.
    static constexpr int DIENSTVERBAND_STATUS_IN_DIENST = 3;
    // These statuses are plain numbers although the neighbouring sets use bits: 3 is IN_DIENST and
    // not 1 and 2 together. A bit test of 3 against UIT_DIENST would succeed and give the opposite
    // answer, so compare with ==.
    static constexpr int DIENSTVERBAND_STATUS_UIT_DIENST = 1;
    static constexpr int DIENSTVERBAND_STATUS_IN_PROCES = 2;
    static constexpr int DIENSTVERBAND_STATUS_BUR = 4;

    // Codes of DIENSTVERBAND_TYPEN.
    static constexpr int DIENSTVERBAND_TYPE_VAST = 1;
    // Bits again: 1, 2, 4 and 8. VAST with NON_ACTIEF is 1 | 8 = 9, and 9 &
    // DIENSTVERBAND_TYPE_TIJDELIJK is 0.
    static constexpr int DIENSTVERBAND_TYPE_TIJDELIJK = 2;
    static constexpr int DIENSTVERBAND_TYPE_UITSTEL_FLO = 4;
    static constexpr int DIENSTVERBAND_TYPE_NON_ACTIEF = 8;

    // User statuses; they have no table.
    static constexpr int USER_STATUS_PENSIOEN = 1;
    static constexpr int USER_STATUS_OVERLIJDEN = 2;
    static constexpr int USER_STATUS_ONTSLAG = 3;
    static constexpr int USER_STATUS_P58 = 4;
    // Here leaving service is 5, while DIENSTVERBAND_STATUS_UIT_DIENST is 1. The same 1 means
    // PENSIOEN in this set, so the two statuses must not be compared.
    static constexpr int USER_STATUS_UIT_DIENST = 5;
    static constexpr int USER_STATUS_PENSIOEN_BRUG = 6;
    static constexpr int USER_STATUS_MUTATIE = 7;

    // Codes of OPLEIDING_STATUSSEN.
    static constexpr int OPLEIDING_STATUS_IN_OPLEIDING = 1;
    // Finished is the middle value, 2, and not finished is 3. A comparison such as "at least
    // AFGEROND" would also take in the unfinished one.
    static constexpr int OPLEIDING_STATUS_AFGEROND = 2;
    static constexpr int OPLEIDING_STATUS_NIET_AFGEROND = 3;

    // Codes of OPLEIDING_DIPLOMA_TYPEN.
    static constexpr int OPLEIDING_DIPLOMA_DIPLOMA = 1;
    // The set names a DIPLOMA among the kinds of proof, hence the doubled word in the first
    // constant. A partial certificate, 3, is a code of its own and not a lower grade of 2.
    static constexpr int OPLEIDING_DIPLOMA_CERTIFICAAT = 2;
    static constexpr int OPLEIDING_DIPLOMA_DEELCERTIFICAAT = 3;

    // Codes of KEURING_STATUSSEN.
    static constexpr int KEURING_STATUS_GEPLAND = 1;
    // The still to be planned examination has the highest code, 4, although it stands between
    // planned and carried out here. The codes are no steps in time, so do not compare them with
    // less than or greater than.
    static constexpr int KEURING_STATUS_TE_PLANNEN = 4;
    static constexpr int KEURING_STATUS_UITGEVOERD = 2;
    static constexpr int KEURING_STATUS_NIET_UITGEVOERD = 3;

    // Codes of KEURING_RESULTATEN.
    static constexpr int KEURING_RESULTAAT_NVT = 0;
    // Code 0 is left to NVT and is a true code. A row without any value has no code field at all,
    // so check whether the field is there before reading a 0 as "not applicable".
    static constexpr int KEURING_RESULTAAT_GOEDGEKEURD = 1;
    static constexpr int KEURING_RESULTAAT_AFGEKEURD = 2;
    static constexpr int KEURING_RESULTAAT_HERKEURING = 3;
    static constexpr int KEURING_RESULTAAT_VOORLOPIG_GOEDGEKEURD = 10;
    // The provisional pair runs the other way round: rejected is 9 and approved is 10. In the
    // plain pair and the conditional pair the approved code is the lower one, 1 against 2 and 4
    // against 5.
    static constexpr int KEURING_RESULTAAT_VOORLOPIG_AFGEKEURD = 9;
    static constexpr int KEURING_RESULTAAT_VOORWAARDELIJK_GOEDGEKEURD = 4;
    static constexpr int KEURING_RESULTAAT_VOORWAARDELIJK_AFGEKEURD = 5;
    // Approval cannot be read from a range of codes: 1, 4, 6, 7 and 10 have names with approval in
    // them, while 2, 5 and 9 are rejections between them.
    static constexpr int KEURING_RESULTAAT_GOEDGEKEURD_REPRESSIEF = 6;
    static constexpr int KEURING_RESULTAAT_GOEDGEKEURD_REPRESSIEF_DUIKEN = 7;
    // Holds two outcomes in one code: approved for one purpose and temporarily rejected for
    // diving. Code that asks about diving must therefore treat 7 and 8 differently.
    static constexpr int KEURING_RESULTAAT_GOEDGEKEURD_REPRESSIEF_TIJDELIJK_AFGEKEURD_DUIKEN = 8;

    // Codes of KEURING_TYPES.
    static constexpr int KEURING_TYPE_MET_PERSLUCHT = 1;
    // 0 is a real type here and not a missing one. A test that treats zero as "not filled in"
    // would lose this type.
    static constexpr int KEURING_TYPE_ZONDER_PERSLUCHT = 0;

    // Codes of OEFENKAART_EVALUATIE_TYPES.
    static constexpr int OEFENKAART_EVALUATIE_P = 1;
    // The numbers 1, 2 and 3 also occur in BeoordelingEvaluatie, as GEEN, AANDACHTSPUNT and
    // VOLDOENDE. The constants are declared separately, so a change in one class does not reach
    // the other.
    static constexpr int OEFENKAART_EVALUATIE_A = 2;
    static constexpr int OEFENKAART_EVALUATIE_V = 3;

    // Codes of BEOORDELING_STATUS_TYPES.
    static constexpr int BEOORDELING_STATUS_ONBEKEND = -1;
    // Codes 1 to 6 agree with those of BeoordelingStatus, where present is 1 as well. Keep the two
    // sets equal when either changes, since nothing in the code ties them together.
    static constexpr int BEOORDELING_STATUS_AANWEZIG = 1;
    static constexpr int BEOORDELING_STATUS_AFWEZIG_MET_REDEN = 2;
    static constexpr int BEOORDELING_STATUS_AFWEZIG_VERLOF = 4;
    static constexpr int BEOORDELING_STATUS_AFWEZIG_ZIEKTE = 5;
    // Absent without a reason is 3, the code that BeoordelingStatus calls AFWEZIG_ONGEOORLOOFD. It
    // is declared after 4 and 5, so position does not show the value.
    static constexpr int BEOORDELING_STATUS_AFWEZIG_ZONDER_REDEN = 3;
    static constexpr int BEOORDELING_STATUS_GEANNULEERD = 6;
    // 7 and 8 have no counterpart in BeoordelingStatus, which stops at 6. Code that knows just
    // that class has no name for them. All absences are 2, 3, 4, 5, 7 and 8, with cancelled, 6, in
    // between.
    static constexpr int BEOORDELING_STATUS_AFWEZIG_ANDERE_DIENST = 7;
    static constexpr int BEOORDELING_STATUS_AFWEZIG_ANDERE_WERKZAAMHEDEN = 8;

    // Codes of MELDINGS_STATUS_TYPES.
    static constexpr int MELDINGS_STATUS_AANGEMELD = 1;
    // Signed off is 2 here but 4 on the waiting list, where 2 means rejected. Take the constant
    // from the set that belongs to the field.
    static constexpr int MELDINGS_STATUS_AFGEMELD = 2;

    // The same two codes, without a table.
    static constexpr int BEOORDELING_AANGEMELD = 1;
    // Belongs with signing on and off despite its BEOORDELING prefix. In the BEOORDELING_STATUS
    // set, 2 means absent with a reason.
    static constexpr int BEOORDELING_AFGEMELD = 2;

    // Codes of OEFENMOMENT_STATUSSEN.
    static constexpr int OEFENMOMENT_STATUS_OPEN = 1;
    // The codes do not follow the course of events: planned is 2, registration 6, complete 4 and
    // closed 3. To ask whether a moment is past some stage, list the statuses and do not compare
    // numbers.
    static constexpr int OEFENMOMENT_STATUS_PLANNED = 2;
    static constexpr int OEFENMOMENT_STATUS_REGISTRATION = 6;
    static constexpr int OEFENMOMENT_STATUS_COMPLETE = 4;
    static constexpr int OEFENMOMENT_STATUS_CLOSED = 3;
    // Cancelled is 5 and lies below registration, 6, so "5 and higher" is not a group of ended
    // moments.
    static constexpr int OEFENMOMENT_STATUS_CANCELED = 5;

    // Codes of OEFENMOMENT_TYPES.
    static constexpr int OEFENMOMENT_TYPE_BIJSCHOLING = 23;
    // The ten types with OTO in their names take 12 to 21 and no other type falls in that range.
    // In declaration order they are mixed with the rest.
    static constexpr int OEFENMOMENT_TYPE_OTO_CURSUSDAG = 12;
    static constexpr int OEFENMOMENT_TYPE_DUIKEN = 9;
    static constexpr int OEFENMOMENT_TYPE_INSTRUCTIE = 8;
    static constexpr int OEFENMOMENT_TYPE_OTO_INTERN = 14;
    // The lowest code, in the middle of the list. All numbers from 1 to 25 are in use by this set,
    // so a further type would start at 26.
    static constexpr int OEFENMOMENT_TYPE_OEFENEN = 1;
    static constexpr int OEFENMOMENT_TYPE_OTO_ONLINE_EXAMEN = 15;
    static constexpr int OEFENMOMENT_TYPE_OPLEIDEN = 2;
    static constexpr int OEFENMOMENT_TYPE_OTO_PRAKTIJKEXAMEN = 18;
    static constexpr int OEFENMOMENT_TYPE_OTO_PRAKTIJKSITUATIE = 19;
    static constexpr int OEFENMOMENT_TYPE_OTO_PRAKTIJK = 17;
    static constexpr int OEFENMOMENT_TYPE_OTO_PRAKTIJKTOEST = 13;
    static constexpr int OEFENMOMENT_TYPE_PRESENTATIE = 3;
    // Practising has several codes: 1 for the plain form, 4 here and 5 for the virtual one. A test
    // for OEFENMOMENT_TYPE_OEFENEN alone does not include the other two.
    static constexpr int OEFENMOMENT_TYPE_REALISTISCH_OEFENEN = 4;
    static constexpr int OEFENMOMENT_TYPE_STUDIEDAG = 24;
    static constexpr int OEFENMOMENT_TYPE_OTO_THEORIEPRAKTIJK = 20;
    static constexpr int OEFENMOMENT_TYPE_OTO_THEORIE = 16;
    static constexpr int OEFENMOMENT_TYPE_TOETSEN = 6;
    static constexpr int OEFENMOMENT_TYPE_TRAINEN = 11;
    static constexpr int OEFENMOMENT_TYPE_OTO_VIRTUEELEXAMEN = 21;
    static constexpr int OEFENMOMENT_TYPE_VIRTUEEL_OEFENEN = 5;
    static constexpr int OEFENMOMENT_TYPE_WORKSHOP = 22;
    static constexpr int OEFENMOMENT_TYPE_ZELFEVALUATIE = 7;
    static constexpr int OEFENMOMENT_TYPE_VORMING = 25;
    static constexpr int OEFENMOMENT_TYPE_VERVOER = 10; // has no row in the table

    // Codes of OEFENMOMENT_WACHTRIJ_STATUSSEN.
    static constexpr int OEFENMOMENT_WACHTRIJ_STATUS_ANY = 0;
    // Waiting list statuses run from 1 to 4, with 0 for ANY. ANY equals none of the four, so a
    // filter has to handle it apart and not compare it with an entry's status.
    static constexpr int OEFENMOMENT_WACHTRIJ_STATUS_AANGEMELD = 1;
    static constexpr int OEFENMOMENT_WACHTRIJ_STATUS_AFGEMELD = 4;
    // Rejected is 2 and accepted 3, while signing off is 4. The set therefore agrees with
    // MELDINGS_STATUS in code 1 and in no other.
    static constexpr int OEFENMOMENT_WACHTRIJ_STATUS_AFGEWEZEN = 2;
    static constexpr int OEFENMOMENT_WACHTRIJ_STATUS_GEACCEPTEERD = 3;

    // Codes of OPKOMST_TYPES.
    static constexpr int OPKOMST_NIET_ZONDER_OPGAAF = 1;
    // Both 1 and 2 stand for not turning up, without and with notice. Someone who did turn up has
    // 3 or another code, so absence needs a test for two values.
    static constexpr int OPKOMST_NIET_MET_OPGAAF = 2;
    static constexpr int OPKOMST_UITGERUKT = 3;
    static constexpr int OPKOMST_KAZERNE = 4;
    static constexpr int OPKOMST_KAZERNERING = 5;
    static constexpr int OPKOMST_ALARMERING_INGETROKKEN = 6;
    static constexpr int OPKOMST_WACHT_KAZERNE = 7;
    static constexpr int OPKOMST_WERK_KAZERNE = 8;
    // The number in the name is no clue to the code: the 10 hour service is 18, the 11 hour one 17
    // and the 24 hour one 9, while code 10 is OPKOMST_PIKET.
    static constexpr int OPKOMST_10_UURS_DIENST = 18;
    static constexpr int OPKOMST_11_UURS_DIENST = 17;
    static constexpr int OPKOMST_24_UURS_DIENST = 9;
    static constexpr int OPKOMST_PIKET = 10;
    static constexpr int OPKOMST_BVD = 11;
    static constexpr int OPKOMST_BEHEERSDIENST = 12;
    static constexpr int OPKOMST_DAGDIENST = 13;
    static constexpr int OPKOMST_REGIO = 14;
    static constexpr int OPKOMST_REGIO_BUITEN = 15;
    static constexpr int OPKOMST_HERBEZETTING = 16;

    // Codes of CBS_TYPES.
    static constexpr int CBS_TYPE_BRANDEN = 1;
    // The prefix CBS_PREFIX_HV, "HULP", begins the name of this category, and CBS_PREFIX_BRAND
    // begins that of category 1. Those prefixes are texts, while these codes are numbers from 1 to
    // 4.
    static constexpr int CBS_TYPE_HULPVERLENING = 2;
    static constexpr int CBS_TYPE_DUIKEN = 3;
    static constexpr int CBS_TYPE_OGS = 4;

    // Codes of INZET_INGEZETTE_EENHEDEN.
    static constexpr int IE_AUTOSPUIT = 1;
    // These codes count plainly from 1 to 17. They cannot be packed into one mask: 3 is IE_COH and
    // not 1 and 2 together. Several units need a list.
    static constexpr int IE_AUTOLADDER = 2;
    static constexpr int IE_COH = 3;
    static constexpr int IE_DPU = 4;
    static constexpr int IE_DUIKTEAM = 5;
    static constexpr int IE_HOOGWERKER = 6;
    static constexpr int IE_HULPVERLENINGSVOERTUIG = 7;
    static constexpr int IE_WATERONGEVALLENVOERTUIG = 8;
    static constexpr int IE_HELI_MMT = 9;
    static constexpr int IE_AMBULANCES = 10;
    static constexpr int IE_GAGS_MMK = 11;
    static constexpr int IE_PSHO = 12;
    static constexpr int IE_GNK_C = 13;
    static constexpr int IE_GNK_VOLLEDIG = 14;
    static constexpr int IE_SPEC_BAK = 15;
    static constexpr int IE_VC = 16;
    static constexpr int IE_VERZORGINGSUNIT = 17;

    // Codes of INZET_PRIO.
    static constexpr int IP_PRIO_ONBEKEND = 0;
    // The number in the name is the code, so IP_PRIO_01 is 1 and IP_PRIO_07 is 7. 0 means that the
    // priority is not known, and a sort by code would put it ahead of 1.
    static constexpr int IP_PRIO_01 = 1;
    static constexpr int IP_PRIO_02 = 2;
    static constexpr int IP_PRIO_03 = 3;
    static constexpr int IP_PRIO_04 = 4;
    static constexpr int IP_PRIO_05 = 5;
    static constexpr int IP_PRIO_06 = 6;
    static constexpr int IP_PRIO_07 = 7;

    // Codes of INZET_AANWEZIGE_DISCIPLINES.
    static constexpr int IAD_POLITIE = 1;
    // The disciplines present are bits from 1 to 1024, so one number holds the whole set: 1 | 2 |
    // 16 = 19 is POLITIE, BRANDWEER and GHOR. Testing 19 & IAD_GEMEENTE gives 0.
    static constexpr int IAD_BRANDWEER = 2;
    static constexpr int IAD_DEFENSIE = 4;
    static constexpr int IAD_EIGENAAR = 8;
    static constexpr int IAD_GHOR = 16;
    static constexpr int IAD_AMBULANCES = 32;
    static constexpr int IAD_LEIDER_COPI = 64;
    static constexpr int IAD_KMAR = 128;
    static constexpr int IAD_WATERSCHAP = 256;
    static constexpr int IAD_GEMEENTE = 512;
    // The eleventh bit. All eleven together make 2047, and a twelfth discipline would take 2048.
    static constexpr int IAD_RIJKSWATERSTAAT = 1024;

    // Codes of INZET_OVERIGE_DISCIPLINES.
    static constexpr int IOD_POLITIE = 1;
    // Plain numbers, unlike the IAD set above, though several names return: GHOR is 2 here and 16
    // there, GEMEENTE 4 here and 512 there. POLITIE is 1 in both, so a mix-up can go unnoticed
    // until another name is used.
    static constexpr int IOD_GHOR = 2;
    static constexpr int IOD_RWS = 3;
    static constexpr int IOD_GEMEENTE = 4;
    static constexpr int IOD_SALVAGE = 5;
    static constexpr int IOD_NUTSBEDRIJVEN = 6;
    static constexpr int IOD_OVERIGEN = 7;

    // Codes of INZET_GRIPPEN.
    static constexpr int IG_GRIP_GEEN = -1;
    // "None" is -1 and not 0, as IG_GRIP_0 has the value 0 for itself. Levels 1 to 4 equal the
    // number in their names, so "above 0" selects exactly those four.
    static constexpr int IG_GRIP_01 = 1;
    static constexpr int IG_GRIP_02 = 2;
    static constexpr int IG_GRIP_03 = 3;
    static constexpr int IG_GRIP_04 = 4;
    static constexpr int IG_GRIP_0 = 0; // has no row in the table

    // Codes of INZET_FACTOREN.
    static constexpr int IF_VERKEERSDRUKTE = 1;
    // These factors are bits from 1 to 4096. A closed road with fog is 16 | 128 = 144. All
    // thirteen together are 8191, which fits easily in an int.
    static constexpr int IF_FOUTIEF_ADRES = 2;
    static constexpr int IF_OPKOMST = 4;
    static constexpr int IF_TECHNISCH_MANKEMENT = 8;
    static constexpr int IF_WEGAFSLUITING = 16;
    static constexpr int IF_TE_LAAT_GEALARMEERD = 32;
    static constexpr int IF_ONJUISTE_INDICATIE = 64;
    static constexpr int IF_MIST = 128;
    static constexpr int IF_IJZEL = 256;
    static constexpr int IF_SNEEUW = 512;
    static constexpr int IF_HEVIGE_REGEN = 1024;
    static constexpr int IF_GLADHEID = 2048;
    static constexpr int IF_STORM = 4096;

    // Codes of DUIK_TYPEN.
    static constexpr int DUIK_TYPE_ZWEMBAD = 1;
    // Three types that exclude one another: 3 is BUITEN and not ZWEMBAD with TOREN. The two diving
    // sets after this one do use bits.
    static constexpr int DUIK_TYPE_TOREN = 2;
    static constexpr int DUIK_TYPE_BUITEN = 3;

    // Codes of DUIK_SOORTEN.
    static constexpr int DUIK_SOORT_ONBEKEND = 1;
    // Bits from here on: a dive at night in a current is 4 | 8 = 12. ONBEKEND is a bit too, 1, so
    // unknown is not the same as 0, and 1 | 4 = 5 would be possible as a number.
    static constexpr int DUIK_SOORT_IJSDUIK = 2;
    static constexpr int DUIK_SOORT_NACHTDUIK = 4;
    static constexpr int DUIK_SOORT_STROOMDUIK = 8;
    static constexpr int DUIK_SOORT_DIEPTEDUIK = 16;
    // Spelled VERKENNIGSDUIK here and VERKENNINGSDUIK in the name of its colour. Search for both
    // when changing either.
    static constexpr int DUIK_SOORT_VERKENNIGSDUIK = 32;

    // Codes of DUIK_OMSTANDIGHEDEN.
    static constexpr int DUIK_OMSTANDIGHEID_BERGING = 1;
    // Seven bits, 1 to 64. An animal in distress in polluted water is 2 | 16 = 18. There is no bit
    // for unknown here, unlike in the set above.
    static constexpr int DUIK_OMSTANDIGHEID_DIER_IN_NOOD = 2;
    static constexpr int DUIK_OMSTANDIGHEID_ASSISTENTIE_POLITIE = 4;
    static constexpr int DUIK_OMSTANDIGHEID_WATER_ONGEVAL = 8;
    static constexpr int DUIK_OMSTANDIGHEID_VERVUILD_WATER = 16;
    static constexpr int DUIK_OMSTANDIGHEID_SCHEEPVAART = 32;
    static constexpr int DUIK_OMSTANDIGHEID_STROMING = 64;

    // Codes of VERGOEDING_ACCORDEER_STATUSSEN.
    static constexpr int VERGOEDING_ACCORDEER_STATUS_ONBEHANDELD = 1;
    // Untreated is 1, approved 2 and rejected 3. Since untreated has a code of its own, 0 is none
    // of the three.
    static constexpr int VERGOEDING_ACCORDEER_STATUS_AKKOORD = 2;
    static constexpr int VERGOEDING_ACCORDEER_STATUS_AFGEWEZEN = 3;

    // Codes of TIJDBLOK_STATUSSEN.
    static constexpr int STATUS_TIJDBLOK_OK = 1;
    // Each finding is one bit, so a time block can carry several: no compensation found and an
    // overlap are 2 | 64 = 66. OK is bit 1, so a value of 0 does not say OK.
    static constexpr int STATUS_TIJDBLOK_ACTIVITEIT_VERGOEDING_NOT_FOUND = 2;
    static constexpr int STATUS_TIJDBLOK_MULTIPLE_ACTIVITEIT_VERGOEDING_FOUND = 4;
    static constexpr int STATUS_TIJDBLOK_ACTIVITEIT_VERGOEDING_BASISTARIEF_NOT_SET = 8;
    static constexpr int STATUS_TIJDBLOK_ACTIVITEIT_VERGOEDING_REGELTARIEF_NOT_SET = 16;
    static constexpr int STATUS_TIJDBLOK_TARIEF_OR_TARIEF_TABLE_NOT_FOUND = 32;
    // Overlap is 64 here and in the ACTIVITEIT set. The minimum duration is not so lucky: 128 here
    // and 16 there, so never test one set's value with the other's constant.
    static constexpr int STATUS_TIJDBLOK_OVERLAP = 64;
    static constexpr int STATUS_TIJDBLOK_MINIMALE_DUUR = 128;

    // Codes of ACTIVITEIT_STATUSSEN.
    static constexpr int STATUS_ACTIVITEIT_OK = 1;
    // Again bits, with OK as 1. The status of an activity and that of its time blocks are separate
    // numbers, and 2 means not active here but no compensation found there.
    static constexpr int STATUS_ACTIVITEIT_NOT_ACTIVE = 2;
    static constexpr int STATUS_ACTIVITEIT_TIJDBLOK_SHOW_WARNINGS = 4;
    static constexpr int STATUS_ACTIVITEIT_RANG_FUNCTIE_NOT_SET = 8;
    static constexpr int STATUS_ACTIVITEIT_MINIMALE_DUUR = 16;
    static constexpr int STATUS_ACTIVITEIT_MAXIMALE_DUUR = 32;
    static constexpr int STATUS_ACTIVITEIT_OVERLAP = 64;
    // The highest bit of the set. It tells overlap of a period from plain overlap, 64, and both
    // can be set at once: 64 | 128 = 192.
    static constexpr int STATUS_ACTIVITEIT_PERIODE_OVERLAP = 128;

    // Colours, 24-bit RGB.
    static constexpr int COLOR_NORMAL = 0x1B95D9;
    // One byte for each part: 0xCC3333 is red 204, green 51 and blue 51. Red is (c >> 16) & 0xFF,
    // green (c >> 8) & 0xFF and blue c & 0xFF. There is no transparency byte.
    static constexpr int COLOR_WAARSCHUWING = 0xCC3333;
    // The leading zeros are for the reader; the value is green 170 with no red or blue. As a
    // number it is just 43520, so pad to six digits when writing it as hexadecimal text.
    static constexpr int COLOR_VOLDOENDE = 0x00AA00;
    static constexpr int COLOR_ERROR = 0xCF5E4D;
    // Three equal bytes, 170 each, give a neutral grey.
    static constexpr int COLOR_UNKNOWN = 0xAAAAAA;
    // The lighter and darker warnings share red 229 and blue 1 and differ in green, 162 against
    // 60. Neither is computed from COLOR_WAARSCHUWING, so a change of that one leaves these two as
    // they are.
    static constexpr int COLOR_WAARSCHUWING_LIGHTER = 0xE5A201;
    static constexpr int COLOR_WAARSCHUWING_DARKER = 0xE53C01;

    // Parties of a GRIP incident (flags; no table).
    static constexpr int IGO_GHOR = 1;
    // The bits are in another order than in the IAD set: BRANDWEER is 2 in both, but POLITIE is 4
    // here and 1 there, and GHOR 1 here and 16 there. A mask from one set cannot be read with the
    // other.
    static constexpr int IGO_BRANDWEER = 2;
    static constexpr int IGO_POLITIE = 4;
    static constexpr int IGO_BURGEMEESTER = 8;
    static constexpr int IGO_MELDKAMER = 16;
    static constexpr int IGO_COPI = 32;

    // Addresses of a quotation.
    static constexpr int OFFERTE_ADRES_KLANT = 1;
    // The customer's address is 1 and the seller's is 2. These choose one address of a quotation;
    // the kinds of address themselves are the ADDRESS_ codes.
    static constexpr int OFFERTE_ADRES_VERKOPER = 2;

    // Kinds of content element.
    static constexpr int ELEMENT_MEDIA = 1;
    // Kinds 1 to 6 exclude one another: a group, 2, is a kind of its own and not a media element
    // with a mark.
    static constexpr int ELEMENT_GROUP = 2;
    static constexpr int ELEMENT_SCENE = 3;
    static constexpr int ELEMENT_YOUTUBE = 4;
    static constexpr int ELEMENT_VIMEO = 5;
    static constexpr int ELEMENT_EXTERN = 6;

    // Step kinds.
    static constexpr int STEP_QUESTION_UNITY = 12;

    // True when the server type in use is one of the given ones; no types, or none given, is true.
    static bool isServerType();
    // Goes through the list form with a single element. A type of 0 gives true as long as
    // META_SERVER has not been assigned, so 0 can be used to ask for that state.
    static bool isServerType(int type);
    // Pass QList<int>() for "no types". A bare pair of empty braces as argument chooses the int
    // form with 0, which asks whether the server type is still unassigned and not whether anything
    // is allowed.
    static bool isServerType(const QList<int> &types);

    // The class's own translation: returns its text unchanged, so the table texts stay as written.
    static QString tr(const QString &text);

    // Tables. APPS: {id, name, label}; META_SERVER_TYPEN: {id, name}; the others {id, label, ...}
    // as noted, OPKOMST_TYPES {value, label}, BURGERLIJKE_STAAT and JANEEOPTIONS {id, name}.
    static List APPS();
    // Rows have a name and no label, unlike those of APPS(). Like APPS(), it makes a full copy at
    // each call, so fetch it once before a loop instead of in each pass.
    static List META_SERVER_TYPEN();
    // The numbers in its rows are the ADDRESS_ codes above. To turn a code into a text, find the
    // row whose id equals it and read label; a code without a row has no text.
    static List ADDRESS_TYPES();
    static List GENDERS();
    // The text is in name and not in label, so code written for the other tables finds no label
    // here. JANEEOPTIONS() needs the same care.
    static List BURGERLIJKE_STAAT();
    static List RIJBEWIJS_TYPES();
    static List PERSONEELNUMMER_TYPES();
    static List PASPOORT_TYPES();
    static List BLOEDGROEPEN();
    static List CONTACT_TYPEN();
    static List JANEEOPTIONS();
    static List DIENSTBETREKKINGEN();
    // Its ids are bits. A combined value such as 5 equals no id, so test each row with "value &
    // id" to collect the labels; a search for equality finds single values only.
    static List DIENSTVERBANDEN();
    static List DIENSTVERBAND_STATUSSEN();
    static List DIENSTVERBAND_TYPEN();
    static List OPLEIDING_STATUSSEN();
    static List OPLEIDING_DIPLOMA_TYPEN();
    static List KEURING_STATUSSEN();
    static List KEURING_RESULTATEN();
    static List KEURING_TYPES();
    static List OEFENKAART_EVALUATIE_TYPES();
    static List BEOORDELING_STATUS_TYPES();
    static List MELDINGS_STATUS_TYPES();
    static List OEFENMOMENT_STATUSSEN();
    // Code 10, OEFENMOMENT_TYPE_VERVOER, finds no row here. A screen that shows the label of a
    // type must cope with that case.
    static List OEFENMOMENT_TYPES();
    static List OEFENMOMENT_WACHTRIJ_STATUSSEN();
    // The code is in the field value and not in id. A search on id finds nothing in this table,
    // whatever the code.
    static List OPKOMST_TYPES();
    static List CBS_TYPES();
    static List INZET_INGEZETTE_EENHEDEN();
    static List INZET_PRIO();
    static List INZET_AANWEZIGE_DISCIPLINES();
    static List INZET_OVERIGE_DISCIPLINES();
    // The absence of a row for 0 means that IG_GRIP_0 has no label. Do not fall back on the row of
    // IG_GRIP_GEEN, -1, for it: these are two different codes.
    static List INZET_GRIPPEN();
    static List INZET_FACTOREN();
    // Its no-value row has a colour, COLOR_OVERIG, but no id. Read the field's presence first, as
    // a default of 0 would make that row look like a code.
    static List DUIK_TYPEN();
    static List DUIK_SOORTEN();
    static List DUIK_OMSTANDIGHEDEN();
    static List VERGOEDING_ACCORDEER_STATUSSEN();
    // The two status tables of time registration give their row's picture itself. The code
    // tables sit below the picture catalogue, so the catalogue hands in how a picture name is
    // looked up; it answers the picture's address, or "" for a name it does not hold.
    using PictureLookup = QString (*)(const QString &name);
    // Replaces the lookup and drops the tables built so far, so it works at any moment for later
    // reads. Lists fetched before the call keep their icons. With a null pointer, icons go back to
    // being plain names. Call it on the event thread, as it changes the store that the readers
    // use.
    static void setPictureLookup(PictureLookup lookup);
    static List TIJDBLOK_STATUSSEN();
    // Its ids are bits, so an activity's status can match several rows and show several icons.
    // Rows read before setPictureLookup() is called hold icon names instead of picture addresses.
    static List ACTIVITEIT_STATUSSEN();

    // The tables by name, in declaration order; table() is undefined for an unknown name.
    static QStringList tableNames();
    // Names are matched exactly, capitals included, and tableNames() lists those that exist. Each
    // call returns a new copy, so a change to the result is not seen by the next caller. Check for
    // undefined before using it as a list.
    static Value table(const QString &name);

    // Reflection over the declared constants, in declaration order: every public integer
    // constant, every text constant (the server addresses as set now) and every unsigned colour
    // constant (the public one and those private to the tables).
    static std::span<const NamedInt> integerConstants();
    // The server addresses in the result are read from Settings during the call, so two calls can
    // differ after a change of settings. The other texts are the same each time.
    static QList<std::pair<QString, QString>> textConstants();
    // Keeps the unsigned type, which is how these colours differ from the int ones such as
    // COLOR_NORMAL; those are found under integerConstants().
    static QList<std::pair<QString, quint32>> colourConstants();

    // The literal rows of the tables, defined with them.
    struct Data;

private:
    // Colours used only inside the diving tables.
    static constexpr quint32 COLOR_ZWEMBAD = 0x1B95D9;
    // The sixteen private colours use seven values in all. This one, red 165, green 188 and blue
    // 78, returns as COLOR_NACHTDUIK and COLOR_DIER_IN_NOOD. The equal values are written out each
    // time, so changing one leaves the others.
    static constexpr quint32 COLOR_TOREN = 0xA5BC4E;
    // Orange, red 228, green 135 and blue 1, also used for COLOR_IJSDUIK and COLOR_BERGING. It is
    // unique within its own table, and that is what keeps the rows of one chart or legend apart.
    static constexpr quint32 COLOR_BUITEN = 0xE48701;
    // The same value as the public COLOR_OVERIG. A change of colour for "unknown" or "other" would
    // have to be made in both places to keep them alike.
    static constexpr quint32 COLOR_ONBEKEND = 0xCACA9E;
    static constexpr quint32 COLOR_IJSDUIK = 0xE48701;
    static constexpr quint32 COLOR_NACHTDUIK = 0xA5BC4E;
    // Equals COLOR_ZWEMBAD and also the public COLOR_NORMAL, 0x1B95D9. Within the kinds of dive no
    // second row has it.
    static constexpr quint32 COLOR_STROOMDUIK = 0x1B95D9;
    static constexpr quint32 COLOR_DIEPTEDUIK = 0xF05E27;
    // Red 102, green 147 and blue 176, shared with COLOR_VERVUILD_WATER. With it the six kinds of
    // dive have six different colours.
    static constexpr quint32 COLOR_VERKENNINGSDUIK = 0x6693B0;
    static constexpr quint32 COLOR_BERGING = 0xE48701;
    static constexpr quint32 COLOR_DIER_IN_NOOD = 0xA5BC4E;
    static constexpr quint32 COLOR_ASSISTENTIE_POLITIE = 0x1B95D9;
    // The value that means unknown among the kinds of dive stands for a real circumstance here. A
    // colour therefore tells a row only within one table and must not be used to find a code.
    static constexpr quint32 COLOR_WATER_ONGEVAL = 0xCACA9E;
    static constexpr quint32 COLOR_VERVUILD_WATER = 0x6693B0;
    static constexpr quint32 COLOR_SCHEEPVAART = 0xF05E27;
    // The one value among the private colours that occurs once. The circumstances have seven rows,
    // one more than the kinds of dive, and need this seventh colour so that no two of them look
    // the same.
    static constexpr quint32 COLOR_STROMING = 0x86D1E4;
};
