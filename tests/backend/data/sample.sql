-- Sample data of the local back-end: invented, Dutch-looking, test equipment only.
CREATE TABLE organisaties (id INTEGER PRIMARY KEY, name TEXT, icon TEXT, description TEXT, url TEXT);
CREATE TABLE licenses (id INTEGER PRIMARY KEY, organisatie_id INTEGER, group_name TEXT, description TEXT);
CREATE TABLE license_parameters (license_id INTEGER, parameter_id INTEGER, value TEXT);
CREATE TABLE users (id INTEGER PRIMARY KEY, user_name TEXT UNIQUE, salt TEXT, password_hash TEXT,
  voornaam TEXT, tussenvoegsel TEXT, achternaam TEXT, initialen TEXT, email TEXT, license_id INTEGER, pin TEXT);
CREATE TABLE entiteiten (id INTEGER PRIMARY KEY, user_id INTEGER, license_id INTEGER, name TEXT, icon TEXT, description TEXT);
CREATE TABLE user_roles (user_id INTEGER, license_id INTEGER, role_id INTEGER);

INSERT INTO organisaties VALUES (1,'Veiligheidsregio Waterland-Oost','org_waterland.png','Brandweer <b>Waterland-Oost</b>','http://127.0.0.1:{{PORT}}/sso/login?auth=waterland');
INSERT INTO organisaties VALUES (2,'Brandweer Heuvelrug Zuid','org_heuvelrug.png','Brandweer Heuvelrug Zuid','http://127.0.0.1:{{PORT}}/sso/login?auth=heuvelrug');
INSERT INTO organisaties VALUES (3,'Oefencentrum De Vlam','org_devlam.png','Regionaal oefencentrum','http://127.0.0.1:{{PORT}}/sso/login?auth=devlam');
INSERT INTO licenses VALUES (101,1,'Kazerne Noordhaven','Vakbekwaamheid Noordhaven');
INSERT INTO licenses VALUES (102,1,'Kazerne Lindeveld','Vakbekwaamheid Lindeveld');
INSERT INTO license_parameters VALUES (101,1501,'3');
INSERT INTO license_parameters VALUES (101,1601,'12');
INSERT INTO license_parameters VALUES (101,1603,'1,4,6,13');
INSERT INTO license_parameters VALUES (101,1604,'Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein');
INSERT INTO license_parameters VALUES (102,1501,'1');
INSERT INTO license_parameters VALUES (102,1603,'');
INSERT INTO license_parameters VALUES (102,1604,'Kazerne Lindeveld');
INSERT INTO users VALUES (1,'beoordelaar','78f4584ae364046e','e3e5a4a1b76cd780f18ada06fa8ad615bbeb5189277af6aef230fdb0af92c379','Marieke','van der','Berg','M.','m.vanderberg@example.nl',101,'');
INSERT INTO users VALUES (2,'meervoudig','6f7a10cce7d7b67b','0fe4a50cb726bddffb1f204158416151e9d8b4338dc194bd9c33365f94d510a2','Johan','','Smits','J.','j.smits@example.nl',101,'');
INSERT INTO entiteiten VALUES (11,1,101,'Beoordelaar Noordhaven','entiteit.png','Beoordelaar <i>Noordhaven</i>');
INSERT INTO entiteiten VALUES (21,2,101,'Beoordelaar Noordhaven','entiteit.png','Beoordelaar Noordhaven');
INSERT INTO entiteiten VALUES (22,2,102,'Instructeur Lindeveld','entiteit.png','Instructeur <b>Lindeveld</b>');
INSERT INTO user_roles VALUES (1,101,54);
INSERT INTO user_roles VALUES (2,101,54);
