-- Sample data of the local back-end: invented, Dutch-looking, test equipment only.
CREATE TABLE organisaties (id INTEGER PRIMARY KEY, name TEXT, icon TEXT, description TEXT, url TEXT);
CREATE TABLE licenses (id INTEGER PRIMARY KEY, organisatie_id INTEGER, group_name TEXT, description TEXT);
CREATE TABLE license_parameters (license_id INTEGER, parameter_id INTEGER, value TEXT);
-- may_login_as: the user may log in as another user; without_ticket: the login answers without
-- a ticket (a refusal in the form of an answer).
CREATE TABLE users (id INTEGER PRIMARY KEY, user_name TEXT UNIQUE, salt TEXT, password_hash TEXT,
  voornaam TEXT, tussenvoegsel TEXT, achternaam TEXT, initialen TEXT, email TEXT, license_id INTEGER, pin TEXT,
  may_login_as INTEGER DEFAULT 0, without_ticket INTEGER DEFAULT 0);
CREATE TABLE entiteiten (id INTEGER PRIMARY KEY, user_id INTEGER, license_id INTEGER, name TEXT, icon TEXT, description TEXT);
-- Licences a user works in beside those of the user's entities.
CREATE TABLE user_licenses (user_id INTEGER, license_id INTEGER);
CREATE TABLE user_roles (user_id INTEGER, license_id INTEGER, role_id INTEGER);
-- Switches of the back-end's answers: organisations = records | empty | none | fault.
CREATE TABLE backend_switches (key TEXT PRIMARY KEY, value TEXT);
INSERT INTO backend_switches VALUES ('organisations','records');

INSERT INTO organisaties VALUES (1,'Veiligheidsregio Waterland-Oost','org_waterland.png','Brandweer <b>Waterland-Oost</b>','http://127.0.0.1:{{PORT}}/sso/login?auth=waterland');
INSERT INTO organisaties VALUES (2,'Brandweer Heuvelrug Zuid','org_heuvelrug.png','Brandweer Heuvelrug Zuid','http://127.0.0.1:{{PORT}}/sso/login?auth=heuvelrug');
INSERT INTO organisaties VALUES (3,'Oefencentrum De Vlam','org_devlam.png','Regionaal oefencentrum','http://127.0.0.1:{{PORT}}/sso/login?auth=devlam');
INSERT INTO licenses VALUES (101,1,'Kazerne Noordhaven','Vakbekwaamheid Noordhaven');
INSERT INTO licenses VALUES (102,1,'Kazerne Lindeveld','Vakbekwaamheid Lindeveld');
INSERT INTO licenses VALUES (103,3,'Oefencentrum De Vlamtoren','Oefenen en toetsen De Vlamtoren');
INSERT INTO license_parameters VALUES (101,1501,'3');
INSERT INTO license_parameters VALUES (101,1601,'12');
INSERT INTO license_parameters VALUES (101,1603,'1,4,6,13');
INSERT INTO license_parameters VALUES (101,1604,'Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein');
-- Licence 102 has no evaluation cycle (1601): a practice moment cannot be stored there.
INSERT INTO license_parameters VALUES (102,1501,'1');
INSERT INTO license_parameters VALUES (102,1603,'');
INSERT INTO license_parameters VALUES (102,1604,'Kazerne Lindeveld');
INSERT INTO license_parameters VALUES (103,1501,'2');
INSERT INTO license_parameters VALUES (103,1601,'14');
INSERT INTO license_parameters VALUES (103,1603,'1,6');
INSERT INTO license_parameters VALUES (103,1604,'Oefencentrum De Vlamtoren');
-- Passwords: beoordelaar and meervoudig "Oefenen!2024"; the others "Brand#2025".
INSERT INTO users VALUES (1,'beoordelaar','78f4584ae364046e','e3e5a4a1b76cd780f18ada06fa8ad615bbeb5189277af6aef230fdb0af92c379','Marieke','van der','Berg','M.','m.vanderberg@example.nl',101,'',0,0);
INSERT INTO users VALUES (2,'meervoudig','6f7a10cce7d7b67b','0fe4a50cb726bddffb1f204158416151e9d8b4338dc194bd9c33365f94d510a2','Johan','','Smits','J.','j.smits@example.nl',101,'',0,0);
INSERT INTO users VALUES (3,'j.devries','a1c3e5f7091b2d4f','d09b3b32013d20d726d90bf9e48a261b5c7bec3bf9a3127700cd834e63224d5c','Jan','de','Vries','J.','j.devries@example.nl',101,'',0,0);
INSERT INTO users VALUES (4,'m.bakker','0b1d2f3e4c5a6978','a131f4c1299fd02acc9874dd0bacb0346b3b89b0163eb4be040d12eb687230af','Mila','','Bakker','M.','m.bakker@example.nl',101,'',0,0);
INSERT INTO users VALUES (5,'a.jansen','5e6f7a8b9c0d1e2f','6d103f601d1c6f55ee36b2a3ea091b02fafa4657f82ee8c333340e47c17f461c','Anouk','','Jansen','A.','a.jansen@example.nl',101,'',1,0);
INSERT INTO users VALUES (6,'s.visser','9a8b7c6d5e4f3a2b','1c66f5d12dccd5257908a48f06aa75d13987f568c866f8518ec4dae4b081c31d','Sven','','Visser','S.','s.visser@example.nl',101,'',0,1);
INSERT INTO entiteiten VALUES (11,1,101,'Bevelvoerder Noordhaven','entiteit.png','<b>Post</b> Noordhaven');
INSERT INTO entiteiten VALUES (21,2,101,'Beoordelaar Noordhaven','entiteit.png','<b>Post</b> Noordhaven');
INSERT INTO entiteiten VALUES (22,2,102,'Instructeur Lindeveld','entiteit.png','Instructeur <i>Lindeveld</i>');
INSERT INTO entiteiten VALUES (31,3,101,'Oefenleider Noordhaven','entiteit.png','<b>Post</b> Noordhaven');
INSERT INTO entiteiten VALUES (51,5,101,'Coördinator opleidingen','entiteit.png','Regio <b>Noord</b>');
INSERT INTO entiteiten VALUES (61,6,101,'Manschap Noordhaven','entiteit.png','<b>Post</b> Noordhaven');
INSERT INTO user_licenses VALUES (3,102);
INSERT INTO user_licenses VALUES (3,103);
INSERT INTO user_roles VALUES (1,101,54);
INSERT INTO user_roles VALUES (2,101,54);
INSERT INTO user_roles VALUES (3,101,54);
