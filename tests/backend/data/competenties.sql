-- Competence profiles of trainees, profile moments, their assignments, participants and evaluator
-- roles: invented, test equipment only. People (user_id = entity_id = personen.id) come from
-- people.sql. Dates are local "yyyy-MM-dd HH:mm:ss" texts; a period runs when start <= now <= end.

-- A trainee's running competence profiles, with the cards still to fulfil.
CREATE TABLE deelnemer_profielen (id INTEGER PRIMARY KEY, user_id INTEGER, name TEXT, profiel_id INTEGER,
  profiel_name TEXT, start_date TEXT, end_date TEXT);
CREATE TABLE profiel_kaarten (id INTEGER PRIMARY KEY, deelnemer_profiel_id INTEGER, code TEXT, beoordeling_op INTEGER, volgorde INTEGER);
CREATE TABLE kaart_opdrachten (id INTEGER PRIMARY KEY, kaart_id INTEGER, name TEXT, functie_id INTEGER,
  frequentie INTEGER, frequentie_behaald INTEGER, laatste_beoordeling TEXT, volgorde INTEGER);

-- Profile moments, who evaluates them, their assignments and who takes part in which.
CREATE TABLE profiel_momenten (id INTEGER PRIMARY KEY, name TEXT, profiel_id INTEGER, start_date TEXT, end_date TEXT);
-- A withdrawn role still lists the moment, but the role check on the moment finds nothing.
CREATE TABLE moment_rollen (moment_id INTEGER, user_id INTEGER, role_id INTEGER, ingetrokken INTEGER DEFAULT 0);
CREATE TABLE moment_opdrachten (id INTEGER PRIMARY KEY, moment_id INTEGER, name TEXT, code TEXT, kaart_id INTEGER,
  functie_id INTEGER, beoordeling_op INTEGER, totaal_frequentie INTEGER, totaal_frequentie_behaald INTEGER, volgorde INTEGER);
-- The flags leave a field out of the participant record: user_name, nummer_medewerker, or the
-- entity id (sent as 0).
CREATE TABLE moment_deelnemers (moment_id INTEGER, opdracht_id INTEGER, persoon_id INTEGER, volgorde INTEGER,
  zonder_naam INTEGER DEFAULT 0, zonder_nummer INTEGER DEFAULT 0, zonder_entiteit INTEGER DEFAULT 0);

-- Person 1001: two running profiles and one that has ended.
INSERT INTO deelnemer_profielen VALUES (2101,1001,'Manschap A 2025',201,'Manschap A','2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_kaarten VALUES (3101,2101,'BV-01',2,1);
INSERT INTO kaart_opdrachten VALUES (4101,3101,'BV-01 Binnenaanval woning',11,3,1,'2025-02-14 20:15:00',1);
INSERT INTO kaart_opdrachten VALUES (4102,3101,'BV-01 Zoeken en redden BV-01',11,2,0,'',2);
INSERT INTO profiel_kaarten VALUES (3102,2101,'AP-03',1,2);
INSERT INTO kaart_opdrachten VALUES (4103,3102,'AP-03 Ademluchtinzet',12,4,2,'2025-01-09 19:45:00',1);
INSERT INTO deelnemer_profielen VALUES (2102,1001,'Chauffeur 2025',203,'Chauffeur','2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_kaarten VALUES (3103,2102,'RV-02',2,1);
INSERT INTO kaart_opdrachten VALUES (4104,3103,'RV-02 Rijden onder optische signalen',13,2,1,'',1);
INSERT INTO deelnemer_profielen VALUES (2103,1001,'Manschap A 2019',201,'Manschap A','2019-01-01 00:00:00','2019-12-31 23:59:59');
INSERT INTO profiel_kaarten VALUES (3104,2103,'BV-01',2,1);
INSERT INTO kaart_opdrachten VALUES (4105,3104,'BV-01 Binnenaanval woning',11,3,3,'2019-11-02 20:00:00',1);
-- Person 1002: one running profile whose cards are all fulfilled (te_voldoen is empty).
INSERT INTO deelnemer_profielen VALUES (2104,1002,'Bevelvoerder 2025',202,'Bevelvoerder','2020-01-01 00:00:00','2099-12-31 23:59:59');
-- Person 1003: one running profile with one card.
INSERT INTO deelnemer_profielen VALUES (2105,1003,'Manschap A 2025',201,'Manschap A','2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_kaarten VALUES (3105,2105,'TH-04',1,1);
INSERT INTO kaart_opdrachten VALUES (4106,3105,'TH-04 Hulpverlening bij beknelling',14,2,0,'',1);
-- Person 1004 has no running profile at all.

-- Moments of which the sample assessor (user 1) is evaluator, one he may not evaluate, one
-- that has ended and one that has yet to begin.
INSERT INTO profiel_momenten VALUES (5101,'Oefenavond Ploeg 2 – maart',201,'2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_momenten VALUES (5102,'Praktijkdag bevelvoering',202,'2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_momenten VALUES (5103,'Examenavond Manschap A',201,'2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_momenten VALUES (5104,'Rijvaardigheid Chauffeurs',203,'2020-01-01 00:00:00','2099-12-31 23:59:59');
INSERT INTO profiel_momenten VALUES (5105,'Oefenavond Ploeg 1 – januari',201,'2019-01-01 00:00:00','2019-01-31 23:59:59');
INSERT INTO profiel_momenten VALUES (5106,'Oefenavond Ploeg 3 – december',201,'2098-12-01 00:00:00','2098-12-31 23:59:59');
INSERT INTO moment_rollen VALUES (5101,1,54,0);
INSERT INTO moment_rollen VALUES (5102,1,54,0);
INSERT INTO moment_rollen VALUES (5103,1,54,0);
INSERT INTO moment_rollen VALUES (5105,1,54,0);
INSERT INTO moment_rollen VALUES (5106,1,54,0);
INSERT INTO moment_rollen VALUES (5104,1,12,0);
INSERT INTO moment_rollen VALUES (5104,2,54,0);
UPDATE moment_rollen SET ingetrokken = 1 WHERE moment_id = 5102 AND user_id = 1;

INSERT INTO moment_opdrachten VALUES (6101,5101,'AP-03 Ademluchtinzet','AP-03',3102,12,1,4,2,1);
INSERT INTO moment_opdrachten VALUES (6102,5101,'BV-01 Binnenaanval woning','BV-01',3101,11,2,3,1,2);
INSERT INTO moment_opdrachten VALUES (6103,5101,'PO-07 Pompbediening','PO-07',3106,15,2,2,2,3);
INSERT INTO moment_opdrachten VALUES (6104,5102,'BL-02 Leidinggeven bij brand','BL-02',3107,16,2,2,0,1);
-- Every assignment of 5103 has been achieved as often as required.
INSERT INTO moment_opdrachten VALUES (6105,5103,'BV-01 Binnenaanval woning','BV-01',3101,11,2,3,3,1);
INSERT INTO moment_opdrachten VALUES (6106,5103,'AP-03 Ademluchtinzet','AP-03',3102,12,1,2,2,2);
INSERT INTO moment_opdrachten VALUES (6107,5103,'TH-04 Hulpverlening bij beknelling','TH-04',3105,14,2,1,1,3);

-- Participants per (moment, assignment).
INSERT INTO moment_deelnemers VALUES (5101,6101,1001,1,0,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6101,1003,2,0,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6101,1005,3,1,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6101,1006,4,0,1,0);
INSERT INTO moment_deelnemers VALUES (5101,6101,1007,5,0,0,1);
INSERT INTO moment_deelnemers VALUES (5101,6102,1001,1,0,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6102,1008,2,0,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6103,1009,1,0,0,0);
INSERT INTO moment_deelnemers VALUES (5101,6103,1010,2,0,0,0);
INSERT INTO moment_deelnemers VALUES (5103,6105,1001,1,0,0,0);
INSERT INTO moment_deelnemers VALUES (5103,6105,1003,2,0,0,0);
INSERT INTO moment_deelnemers VALUES (5103,6106,1003,1,0,0,0);
INSERT INTO moment_deelnemers VALUES (5103,6107,1011,1,0,0,0);
