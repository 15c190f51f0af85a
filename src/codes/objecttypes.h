/*
 * Gives integer ids for object types and turns an id into a label a user can read. Callers compare
 * against the constants directly. NAMES() and getName() both read one shared list of {id, label}
 * records, which the first call to either one builds from the static rows, translating each label
 * on the way. That list then stays for the life of the process, so the labels keep the translation
 * that applied at that first call. ids() pairs the declared numbers with their names and carries
 * no display labels.
 */
#pragma once

// The back-end's object-type ids, with their display labels. Never instantiated.

#include "namedint.h"
#include "value.h"

#include <QString>

#include <span>

// The ids are plain ints, not an enum, so the compiler accepts every integer where an id is
// expected, and getName() has to cope with unknown ones. It searches the shared list for the
// record whose "id" equals its argument: getName(100) returns the "label" of the record with id
// 100. Without such a record it translates "Onbekend" anew on that call. It reads the shared list
// without copying it, whereas NAMES() deep-copies the whole list each time, so that a caller may
// change its records freely; for a single label getName() is the cheaper way.
class ObjectTypes
{
public:
    // Deleting the constructor turns an attempt to create an object into a compile error;
    // everything here is static and is reached through the class name.
    ObjectTypes() = delete;

    // Zero is a declared id, so a zero or default-initialised int reads as ANY and can't double as
    // a mark for "no type set".
    static constexpr int ANY = 0;
    static constexpr int META = 1;
    static constexpr int ENTITY = 2;
    // Each constant states its own number, so removing or moving a line shifts no other id. The
    // numbers of the OBSOLETE_ entries, 3 to 5 and 35 to 37, remain taken: with a second constant
    // of the same value, getName() could not tell the two apart, and a switch naming both would
    // not compile.
    static constexpr int OBSOLETE_ACADEMY = 3;
    static constexpr int OBSOLETE_EDUCATION = 4;
    static constexpr int OBSOLETE_COURSE = 5;
    static constexpr int MODULE = 6;
    static constexpr int PHASE = 7;
    static constexpr int STEP = 8;
    static constexpr int ELEMENT = 9;
    static constexpr int ANIMATION = 10;
    static constexpr int ADDRESS = 11;
    static constexpr int QV_GEBEURTENIS = 12;
    static constexpr int QV_INZET = 13;
    static constexpr int LICENSE = 14;
    static constexpr int FORM = 15;
    static constexpr int LA_LEER_PUNT = 16;
    static constexpr int FILLED_FORM = 17;
    static constexpr int QV_CLUSTER = 18;
    static constexpr int QV_BRANDWEER_RANG = 19;
    static constexpr int LA_AKTIE_PUNT = 20;
    static constexpr int LA_AKTIE_PUNT_LOG_ITEM = 21;
    static constexpr int LA_AKTIE_PUNT_TERUGKOPPELING = 22;
    static constexpr int QV_REPRESSIEVE_FUNCTIE = 23;
    static constexpr int QV_VOOROPLEIDING = 24;
    static constexpr int QV_OPLEIDING = 25;
    static constexpr int QV_OBJECT_FUNCTIE = 26;
    static constexpr int QV_CLASSIFICATIE_MULTI = 27;
    static constexpr int QV_CLASSIFICATIE_MONO = 28;
    static constexpr int QV_INZET_TYPE = 29;
    static constexpr int QV_SPECIALISME = 30;
    static constexpr int DOSSIER = 31;
    static constexpr int REPORT_RENDERER = 32;
    static constexpr int DOSSIER_MAP = 33;
    static constexpr int DOSSIER_MAP_PAGE = 34;
    static constexpr int OBSOLETE_OEFENONDERWERP = 35;
    static constexpr int OBSOLETE_OEFENONDERWERP_THEMA = 36;
    static constexpr int OBSOLETE_OEFENONDERWERP_CRITERIUM = 37;
    static constexpr int ASSIGNMENT = 38;
    static constexpr int OEFENKAART_THEMA = 39;
    static constexpr int OEFENKAART_ONDERWERP = 40;
    static constexpr int OEFENKAART_ONDERDEEL = 41;
    static constexpr int OEFENKAART_OPDRACHT = 42;
    static constexpr int OEFENKAART_OEFENING = 43;
    static constexpr int OEFENKAART_CATEGORY = 44;
    static constexpr int OEFENKAART_COMPETENTIE = 45;
    static constexpr int OEFENKAART_CRITERIUM = 46;
    static constexpr int OEFENKAART_BEOORDELING = 47;
    static constexpr int USER_PROFILE = 48;
    static constexpr int OEFENKAART_OEFENMOMENT = 49;
    static constexpr int CBS_FORMULIER = 50;
    static constexpr int SAMENGESTELD_OEFENMOMENT = 51;
    static constexpr int ZORG_NORM = 52;
    static constexpr int RAPPORT = 53;
    static constexpr int CURSUS = 54;
    static constexpr int CURSUS_MOMENT = 55;
    static constexpr int GROUP = 56;
    static constexpr int CATEGORY = 57;
    static constexpr int SALARISSCHAAL = 58;
    static constexpr int COMPETENTIE_PROFIEL = 59;
    static constexpr int COMPETENTIE_PROFIEL_MOMENT = 60;
    static constexpr int MEDIA_CATEGORY = 61;
    static constexpr int CURSUS_MOMENT_CATEGORY = 62;
    static constexpr int OEFEN_FUNCTIE = 63;
    static constexpr int BEKWAAMHEID_PRESET = 64;
    static constexpr int GROUP_CATEGORY = 65;
    static constexpr int LOG = 66;
    static constexpr int ENTITYSELECTOR_PRESET = 67;
    // The ids are not contiguous: 67 is followed by 75, 76 by 79 and 101 by 103. A loop from 0 to
    // 142 therefore meets numbers without a constant, and an id can't serve as a position in a
    // list of the types; walk ids() instead.
    static constexpr int QB_PRESET = 75;
    static constexpr int INZET_ROL = 76;
    static constexpr int DOCUMENT_PROJECT = 79;
    static constexpr int DOCUMENT_STROOM = 80;
    static constexpr int DOCUMENT_TYPE = 81;
    static constexpr int DOCUMENTMANAGEMENT_STATUS = 82;
    static constexpr int PROJECT = 83;
    static constexpr int PROJECTTYPE = 84;
    static constexpr int PROCESTYPE = 85;
    static constexpr int PROCES = 86;
    static constexpr int PROCESMANAGEMENT_STATUS = 87;
    static constexpr int AUTHORITY = 88;
    static constexpr int INTERVENTIE = 89;
    static constexpr int VERVOER = 90;
    static constexpr int USER_TITEL = 91;
    static constexpr int PROCESMANAGER_PRESET = 92;
    static constexpr int INTERVENTIE_VERSLAG_HULPDIENST = 93;
    static constexpr int INTERVENTIE_VERSLAG_ACTIE = 94;
    static constexpr int INTERVENTIE_VERSLAG_BRAND_LOCATIE = 95;
    static constexpr int INTERVENTIE_VERSLAG_BRAND_WARMTEBRON = 96;
    static constexpr int INTERVENTIE_VERSLAG_BRAND_MATERIAAL = 97;
    static constexpr int INTERVENTIE_VERSLAG_BRAND_OORZAAK = 98;
    static constexpr int INTERVENTIE_VERSLAG_BLUS_MIDDEL = 99;
    static constexpr int TAAK = 100;
    static constexpr int TAAK_TYPE = 101;
    static constexpr int USER_VACCINATIE = 103;
    static constexpr int DIENST_TYPE = 104;
    static constexpr int IBZ_VERSLAG = 105;
    static constexpr int LOKATIE_TYPE = 106;
    static constexpr int INZETSPECIFICATIE = 107;
    static constexpr int BIJZONDERHEID_UITRUK = 108;
    static constexpr int BIJZONDERHEID_INZET = 109;
    static constexpr int OTO_WACHTRIJ = 110;
    static constexpr int SCORM = 111;
    static constexpr int CURSUS_TYPE = 112;
    static constexpr int VERLOF_CODE = 113;
    static constexpr int VERLOF_MUTATIE_CODE = 114;
    static constexpr int AMBULANCE_VERSLAG = 115;
    static constexpr int PREVENTIE_DOSSIER = 116;
    static constexpr int PREVENTIE_OPDRACHTTYPE = 117;
    static constexpr int PREVENTIE_OPDRACHT = 118;
    static constexpr int PREVENTIE_CONTACTPERSOON = 119;
    static constexpr int PREVENTIE_LOCATIE = 120;
    static constexpr int PREVENTIE_ADRES = 121;
    static constexpr int PREVENTIE_DOSSIERGROEP = 122;
    static constexpr int OTO_CERTIFICAAT = 123;
    static constexpr int OTO_CERTIFICAAT_TYPE = 124;
    static constexpr int OTO_LESMATERIAAL = 125;
    static constexpr int FORM_MOMENT = 126;
    static constexpr int FORMATIE_PERIODE = 127;
    static constexpr int BADGE = 128;
    static constexpr int EXAMEN_TYPE = 129;
    static constexpr int MEETINSTRUMENT = 130;
    static constexpr int INTERVENTIE_POST = 131;
    static constexpr int INTERVENTIE_STANDPLAATS = 132;
    static constexpr int INTERVENTIE_AMBULANCE_NUMMER = 133;
    static constexpr int INTERVENTIE_DIENST_NUMMER = 134;
    static constexpr int INTERVENTIE_ZIEKENHUIS = 135;
    static constexpr int INTERVENTIE_REDEN_OFFICIER_NIET_UITGERUKT = 136;
    static constexpr int EVALUATIEMOMENT_LOCAITE = 137;
    static constexpr int VERGOEDING_OMSCHRIJVING = 138;
    static constexpr int COMPETENTIE_PROFIEL_MOMENTEN_PRESET = 139;
    static constexpr int MEDIA_SUBCATEGORY = 140;
    static constexpr int RESOURCE = 141;
    static constexpr int RESOURCE_TYPE = 142;
    // From here the ids run downward from -1, and the sign is part of the id. Dropping it gives
    // another type: -5 is OPLEIDING, while 5 is OBSOLETE_COURSE. Store and pass ids as signed
    // integers, and don't treat a value below zero as an error or as "not found".
    static constexpr int PELGRAV = -1;
    static constexpr int KEURING = -2;
    static constexpr int JUBILEUM = -3;
    static constexpr int BEVORDERING = -4;
    static constexpr int OPLEIDING = -5;
    static constexpr int RIJBEWIJS = -6;
    static constexpr int AGS_REPORT = -7;
    static constexpr int OVDB_REPORT = -8;
    static constexpr int VERLOF = -9;
    static constexpr int FUNCTIE = -10;
    static constexpr int SPECIALISME = -11;
    static constexpr int USER_STATUS = -12;
    static constexpr int DIENSTVERBAND = -13;
    static constexpr int LOOPBAAN_SUBMUTATIE = -14;
    static constexpr int USER_TITEL_HISTORIE = -15;
    static constexpr int USER_ERETEKEN_HISTORIE = -16;
    static constexpr int PROCES_HISTORIE = -17;
    static constexpr int OTO_CHECKLIST_ITEM = -18;
    static constexpr int OTO_DOCUMENT_CURSIST = -19;
    static constexpr int OTO_DOCUMENT_PERSONEEL = -20;
    static constexpr int OTO_DOCUMENT_OPDRACHTGEVER = -21;
    static constexpr int PROCESTYPE_STAP = -22;
    static constexpr int ACTIVITEIT_TYPE = -23;
    // The number of a _HISTORIE id can't be derived from that of its namesake: PREVENTIE_OPDRACHT
    // is 118, and this one is -24.
    static constexpr int PREVENTIE_OPDRACHT_HISTORIE = -24;
    static constexpr int PREVENTIE_DOSSIER_HISTORIE = -25;
    // A constant added after this one does not appear by itself in ids() or in the label rows,
    // since the language offers no listing of static members; both need their own entry. Until it
    // has a label row, getName() answers "Onbekend" for it.
    static constexpr int PREVENTIE_URENREGISTRATIE = -26;

    // {id, label} rows in display order; 64, 126, 127, 139, 140 and -26 have none. Labels pass
    // through tr() once, when the table is first built. Each call returns a copy of its own.
    static List NAMES();
    // The label of an object type, or "Onbekend" for an id without a row.
    static QString getName(int id);

    // Every declared id with its name, in id order (0 upward, then -1 downward).
    static std::span<const NamedInt> ids();
};
