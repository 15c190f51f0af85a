/*
 * Gives names to the numbers that stand for roles, so that code can compare an id with a constant
 * instead of a bare literal. The constants exist at compile time and need no object, while ids()
 * offers the same names and numbers as a table to walk at run time. A constant added here has to
 * be in that table too, or the table is no longer complete. The numbers are shared with the
 * back-end, so changing one on this side alone would make it match another role or none.
 */
#pragma once

// The ids of the roles that the back-end grants users, in a licence or on one object.
// Never instantiated.

#include "namedint.h"

#include <span>

// The compiler accepts two constants with the same number, and one role would then pass for the
// other, so a new id must differ from all those below. The ids rise without being contiguous: they
// run from 1 to 113, but 50, 51, 66, 87, 94, 96 and 104 are not declared, which leaves 106 roles.
class Roles
{
public:
    Roles() = delete;

    static constexpr int ROOT = 1;
    static constexpr int ADMIN = 2;
    static constexpr int OWNER = 3;
    static constexpr int USER = 4;
    static constexpr int MELDKAMER = 5;
    static constexpr int STRINGS_ADMIN = 6;
    static constexpr int STRINGS_USER = 7;
    static constexpr int DOSSIER_READER = 8;
    static constexpr int ELEMENT_OBJECTS_ADMIN = 9;
    static constexpr int ELEMENT_TRASHCAN_USER = 10;
    static constexpr int ASSIGNMENT_EVALUATOR = 11;
    static constexpr int ASSIGNMENT_USER = 12;
    static constexpr int MODULE_IMPORTER = 13;
    static constexpr int OEFEN_LEIDER = 14;
    static constexpr int OEFENKAART_ADMIN = 15;
    static constexpr int MODULE_CREATOR = 16;
    static constexpr int USER_PROFILE_CREATOR = 17;
    // A name ending in _RO is a role of its own, with an id one above its namesake: 18 and 19
    // here, 36 and 37 for OEFENKAART_USER. A test for one does not match the other, so code that
    // means both has to ask for both.
    static constexpr int LICENSE_USER_CREATOR = 18;
    static constexpr int LICENSE_USER_CREATOR_RO = 19;
    static constexpr int FORM_CREATOR = 20;
    static constexpr int INCIDENT_CREATOR = 21;
    static constexpr int OEFENING_CREATOR = 22;
    static constexpr int OEFENKAART_OEFENING_CREATOR = 23;
    static constexpr int OEFENKAART_OEFENMOMENT_CREATOR = 24;
    static constexpr int LEER_PUNT_CREATOR = 25;
    static constexpr int GROUP_USER = 26;
    static constexpr int GROUP_USER_RO = 27;
    static constexpr int LEERAGENT = 28;
    static constexpr int LEERAGENT_RO = 29;
    static constexpr int LEERAGENT_USER = 30;
    static constexpr int LEERAGENT_USER_RO = 31;
    static constexpr int USER_PLUS = 32;
    static constexpr int USER_PLUS_RO = 33;
    static constexpr int DOSSIER_CREATOR = 34;
    static constexpr int DOSSIER_CREATOR_RO = 35;
    static constexpr int OEFENKAART_USER = 36;
    static constexpr int OEFENKAART_USER_RO = 37;
    static constexpr int OEFENMOMENT_REGISTRATOR = 38;
    static constexpr int OEFENMOMENT_WAARNEMER = 39;
    static constexpr int OEFENMOMENT_USER = 40;
    static constexpr int SAMENGESTELD_OEFENMOMENT_ADMIN = 41;
    static constexpr int INCIDENT_VERSLAG = 42;
    static constexpr int INCIDENT_VERSLAG_AFRONDEN = 43;
    static constexpr int INCIDENT_VERSLAG_ACCOORD = 44;
    static constexpr int EXPORT = 45;
    static constexpr int PORTAAL_UPDATE = 46;
    static constexpr int GMS_ADMIN = 47;
    static constexpr int VERGOEDINGEN = 48;
    static constexpr int DUIKREGISTRATIE = 49;
    // The first jump in the numbering. In a table in id order, 49 sits at index 48 but 52 at index
    // 49, so a role must be looked up by its id and not by position.
    static constexpr int AANMELDEN = 52;
    static constexpr int COMPETENTIE_PROFIEL_GEBRUIKER = 53;
    static constexpr int COMPETENTIE_PROFIEL_EVALUATOR = 54;
    static constexpr int UITRUK_OPKOMST_AFRONDEN = 55;
    static constexpr int OEFENMOMENT_OPKOMST_AFRONDEN = 56;
    static constexpr int OEFENMOMENT_WACHTRIJ = 57;
    static constexpr int OEFENMOMENT_ADMIN = 58;
    static constexpr int UPDATE_NAW = 59;
    static constexpr int USER_INFO = 60;
    static constexpr int INCIDENT_INFO = 61;
    static constexpr int GEAVANCEERD_ZOEKEN = 62;
    // Names with a shared prefix need not be neighbours: INTERVENTIE_ has 63 to 65, 79 and 108 to
    // 110. A range test from 63 to 110 would therefore take in many other roles.
    static constexpr int INTERVENTIE_VERSLAG = 63;
    static constexpr int INTERVENTIE_VERSLAG_AFRONDEN = 64;
    static constexpr int INTERVENTIE_MANAGEN = 65;
    static constexpr int OPDRACHTGEVER = 67;
    static constexpr int OPDRACHTGEVER_CURSIST = 68;
    static constexpr int OPDRACHTGEVER_CONTACTPERSOON = 69;
    static constexpr int OPDRACHTGEVER_BEGELEIDER = 70;
    static constexpr int OPDRACHTGEVER_FINANCIEEL = 71;
    static constexpr int OPDRACHTGEVER_ADMINISTRATIEF = 72;
    static constexpr int OPDRACHTGEVER_INSCHRIJVEN = 73;
    static constexpr int PELGRAV_IMPORT = 74;
    static constexpr int COMPETENTIE_PROFIEL_ADMIN = 75;
    static constexpr int VERGOEDING_PERIODE_BEHEER = 76;
    static constexpr int PERSONEEL_BEHEER = 77;
    static constexpr int EVALUATIEMOMENT_STATUS = 78;
    static constexpr int INTERVENTIE_OPKOMST_AFRONDEN = 79;
    static constexpr int CONTENT_REGISTRATIE = 80;
    static constexpr int CONTENT_LABELS = 81;
    static constexpr int GROUP_MANAGER = 82;
    static constexpr int POST = 83;
    static constexpr int PLOEG = 84;
    static constexpr int OPLEIDER = 85;
    static constexpr int FINANCIELE_MEDEWERKER = 86;
    static constexpr int OPLEIDINGS_COORDINATOR = 88;
    static constexpr int OPLEIDINGS_PLANNER = 89;
    static constexpr int ROLE_FORMATIE_BEHEERDER = 90;
    static constexpr int PREVENTIE_ADMINISTRATIE = 91;
    static constexpr int PREVENTIE_LEIDINGGEVENDE = 92;
    static constexpr int PREVENTIE_MEDEWERKER = 93;
    static constexpr int ROLE_VERGOEDINGEN_INDIENEN = 95;
    static constexpr int TOETSENBANK_ADMIN = 97;
    static constexpr int VERGOEDINGEN_CONTROLEREN = 98;
    static constexpr int WACHTRIJ_BEHEER = 99;
    static constexpr int COMPETENTIE_PROFIEL_MANAGER = 100;
    static constexpr int MEDIA = 101;
    static constexpr int TOETSENBANK_USER = 102;
    static constexpr int TOETSENBANK_USER_PLUS = 103;
    static constexpr int OEFENMOMENT_INZAGE_CURSIST = 105;
    static constexpr int OTO_PERSONEEL_SELECTEREN = 106;
    static constexpr int PREVENTIE_KLANT = 107;
    static constexpr int INTERVENTIE_AMBULANCE_VERSLAG_AFRONDEN = 108;
    static constexpr int INTERVENTIE_FACTURATIE_VERSLAG_AFRONDEN = 109;
    static constexpr int INTERVENTIE_AFSLUITEN = 110;
    static constexpr int PREVENTIE_BEKIJKEN = 111;
    static constexpr int PREVENTIE_REDACTEUR = 112;
    // The highest id: an array indexed by id would need 114 places, counting 0, and a 64-bit mask
    // could not hold a bit for each role.
    static constexpr int RESOURCE_BEHEER = 113;

    // Every declared role with its id, in id order.
    static std::span<const NamedInt> ids();
};
