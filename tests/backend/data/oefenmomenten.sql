-- What the save chain stores, in tables a test reads back. A repeated status update or
-- evaluation for one assessment record replaces the earlier one; so does a second cancellation
-- note of one moment.
CREATE TABLE momenten (id INTEGER PRIMARY KEY AUTOINCREMENT, created_by INTEGER, name TEXT, begin_op TEXT,
  einde_op TEXT, type INTEGER, status INTEGER, lokatie TEXT, license_id INTEGER, som_id INTEGER,
  beschrijving TEXT, opdrachten TEXT);
CREATE TABLE moment_beoordelingen (id INTEGER PRIMARY KEY AUTOINCREMENT, oefenmoment_id INTEGER,
  user_id INTEGER, user_role INTEGER, opdrachten TEXT);
CREATE TABLE moment_statussen (beoordeling_id INTEGER PRIMARY KEY, oefenmoment_id INTEGER, user_id INTEGER,
  status INTEGER, opmerking TEXT, evaluatie_opmerkingen TEXT);
CREATE TABLE moment_evaluaties (beoordeling_id INTEGER, opdracht_id INTEGER, oefening_id INTEGER,
  opdracht_criterium_id INTEGER, evaluatie INTEGER, opmerkingen TEXT,
  PRIMARY KEY (beoordeling_id, opdracht_id, opdracht_criterium_id));
CREATE TABLE moment_notities (id INTEGER PRIMARY KEY AUTOINCREMENT, object_id INTEGER, license_id INTEGER,
  notitie TEXT, type INTEGER, datum TEXT, ref_id INTEGER, UNIQUE (object_id, type));
