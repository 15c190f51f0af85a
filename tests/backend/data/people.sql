-- People of the sample tenants: invented, Dutch-looking, test equipment only. The id is each
-- person's user_id and entity_id. `actief` 0 marks the inactive ones; one person has no employee
-- number. Their photos are served by the back-end at /photos/<id>.svg.
CREATE TABLE personen (id INTEGER PRIMARY KEY, license_id INTEGER, user_name TEXT, first_name TEXT,
  last_name_prefix TEXT, last_name TEXT, initials TEXT, nummer_medewerker TEXT, entiteit_type_name TEXT,
  huidige_functies TEXT, brandweer_rang TEXT, license_name TEXT, birthday TEXT, actief INTEGER);
INSERT INTO personen VALUES (1001,101,'a.jansen','Anouk','','Jansen','A.','27007','Vrijwilliger','Ploegchef','Brandwacht','Kazerne Noordhaven','1960-01-01',1);
INSERT INTO personen VALUES (1002,101,'b.devries','Bram','de','Vries','B.','27014','Vrijwilliger','Bevelvoerder, Manschap B','Hoofdbrandmeester','Kazerne Noordhaven','1961-02-04',1);
INSERT INTO personen VALUES (1003,101,'d.vandijk','Daan','van','Dijk','D.','27021','Beroeps','Instructeur, Hoogwerkerbediende','Hoofdbrandwacht','Kazerne Noordhaven','1962-03-07',1);
INSERT INTO personen VALUES (1004,101,'e.bakker','Eva','','Bakker','E.','27028','Vrijwilliger','Pompbediende, Duiker','Hoofdbrandwacht','Kazerne Noordhaven','1963-04-10',1);
INSERT INTO personen VALUES (1005,101,'f.visser','Femke','','Visser','F.','27035','Vrijwilliger','Ploegchef, Chauffeur','Brandwacht','Kazerne Noordhaven','1964-05-13',1);
INSERT INTO personen VALUES (1006,101,'g.smit','Gijs','','Smit','G.','27042','Beroeps','Manschap A','Hoofdbrandmeester','Kazerne Noordhaven','1965-06-16',0);
INSERT INTO personen VALUES (1007,101,'h.meijer','Hanna','','Meijer','H.','27049','Beroeps','Duiker','Brandwacht','Kazerne Noordhaven','1966-07-19',1);
INSERT INTO personen VALUES (1008,101,'i.deboer','Ids','de','Boer','I.','','Vrijwilliger','Pompbediende, Hoogwerkerbediende','Hoofdbrandwacht','Kazerne Noordhaven','1967-08-22',1);
INSERT INTO personen VALUES (1009,101,'j.mulder','Jesse','','Mulder','J.','27063','Vrijwilliger','Manschap B, Ploegchef, Bevelvoerder','Brandmeester','Kazerne Noordhaven','1968-09-25',1);
INSERT INTO personen VALUES (1010,101,'k.degroot','Kim','de','Groot','K.','27070','Vrijwilliger','Manschap B','Hoofdbrandmeester','Kazerne Noordhaven','1969-10-28',1);
INSERT INTO personen VALUES (1011,101,'l.bos','Lars','','Bos','L.','27077','Beroeps','Pompbediende, Bevelvoerder, Ploegchef','Brandmeester','Kazerne Noordhaven','1970-11-03',1);
INSERT INTO personen VALUES (1012,101,'l.vos','Lotte','','Vos','L.','27084','Beroeps','Bevelvoerder, Ploegchef','Brandwacht','Kazerne Noordhaven','1971-12-06',1);
INSERT INTO personen VALUES (1013,101,'m.peters','Mats','','Peters','M.','27091','Beroeps',' Manschap A ,  Chauffeur ','Hoofdbrandwacht','Kazerne Noordhaven','1972-01-09',1);
INSERT INTO personen VALUES (1014,101,'n.hendriks','Noor','','Hendriks','N.','27098','Vrijwilliger','Chauffeur','Hoofdbrandmeester','Kazerne Noordhaven','1973-02-12',1);
INSERT INTO personen VALUES (1015,101,'o.vanleeuwen','Olivier','van','Leeuwen','O.','27105','Beroeps','Ploegchef','Brandmeester','Kazerne Noordhaven','1974-03-15',1);
INSERT INTO personen VALUES (1016,101,'p.dekker','Pien','','Dekker','P.','27112','Vrijwilliger','Instructeur, Chauffeur','Brandmeester','Kazerne Noordhaven','1975-04-18',1);
INSERT INTO personen VALUES (1017,101,'r.brouwer','Ruben','','Brouwer','R.','27119','Vrijwilliger','Bevelvoerder, Instructeur','Hoofdbrandwacht','Kazerne Noordhaven','1976-05-21',1);
INSERT INTO personen VALUES (1018,101,'s.dewit','Sanne','de','Wit','S.','27126','Vrijwilliger','Manschap B, Bevelvoerder','Hoofdbrandwacht','Kazerne Noordhaven','1977-06-24',1);
INSERT INTO personen VALUES (1019,101,'t.dijkstra','Thijs','','Dijkstra','T.','27133','Vrijwilliger','Instructeur','Officier van dienst','Kazerne Noordhaven','1978-07-27',1);
INSERT INTO personen VALUES (1020,101,'v.smits','Vera','','Smits','V.','27140','Vrijwilliger','Chauffeur','Hoofdbrandwacht','Kazerne Noordhaven','1979-08-02',1);
INSERT INTO personen VALUES (1021,101,'w.degraaf','Wouter','de','Graaf','W.','27147','Vrijwilliger','','Hoofdbrandmeester','Kazerne Noordhaven','1980-09-05',1);
INSERT INTO personen VALUES (1022,101,'y.vandermeer','Yara','van der','Meer','Y.','27154','Vrijwilliger','Manschap A, Duiker','Hoofdbrandmeester','Kazerne Noordhaven','1981-10-08',1);
INSERT INTO personen VALUES (1023,101,'s.vanderlinden','Sem','van der','Linden','S.','27161','Beroeps','Bevelvoerder, Duiker','Hoofdbrandwacht','Kazerne Noordhaven','1982-11-11',1);
INSERT INTO personen VALUES (1024,101,'t.kok','Tessa','','Kok','T.','27168','Vrijwilliger','Ploegchef','Hoofdbrandwacht','Kazerne Noordhaven','1983-12-14',1);
INSERT INTO personen VALUES (1025,101,'j.jacobs','Joris','','Jacobs','J.','27175','Beroeps','Hoogwerkerbediende','Brandwacht','Kazerne Noordhaven','1984-01-17',1);
INSERT INTO personen VALUES (1026,101,'m.dehaan','Maud','de','Haan','M.','27182','Beroeps','Bevelvoerder','Brandwacht','Kazerne Noordhaven','1985-02-20',1);
INSERT INTO personen VALUES (1027,101,'n.vermeulen','Niels','','Vermeulen','N.','27189','Vrijwilliger','Ploegchef, Bevelvoerder, Instructeur','Officier van dienst','Kazerne Noordhaven','1986-03-23',1);
INSERT INTO personen VALUES (1028,101,'i.vandenheuvel','Iris','van den','Heuvel','I.','27196','Beroeps','Manschap B, Manschap A','Brandwacht','Kazerne Noordhaven','1987-04-26',1);
INSERT INTO personen VALUES (1029,101,'k.vanderveen','Koen','van der','Veen','K.','27203','Vrijwilliger','Pompbediende','Hoofdbrandwacht','Kazerne Noordhaven','1988-05-01',1);
INSERT INTO personen VALUES (1030,101,'f.vandenbroek','Floor','van den','Broek','F.','27210','Vrijwilliger','Pompbediende','Brandwacht','Kazerne Noordhaven','1989-06-04',1);
INSERT INTO personen VALUES (1031,101,'s.debruijn','Sven','de','Bruijn','S.','27217','Beroeps','Duiker, Manschap A','Brandmeester','Kazerne Noordhaven','1990-07-07',1);
INSERT INTO personen VALUES (1032,101,'l.dejong','Lieke','de','Jong','L.','27224','Beroeps','Pompbediende, Duiker, Ploegchef','Hoofdbrandwacht','Kazerne Noordhaven','1991-08-10',1);
INSERT INTO personen VALUES (1033,102,'t.vanbeek','Timo','van','Beek','T.','27231','Beroeps','Ploegchef, Duiker','Hoofdbrandwacht','Kazerne Lindeveld','1992-09-13',1);
INSERT INTO personen VALUES (1034,102,'e.willems','Esmee','','Willems','E.','27238','Vrijwilliger','Hoogwerkerbediende','Hoofdbrandwacht','Kazerne Lindeveld','1993-10-16',1);
INSERT INTO personen VALUES (1035,102,'b.hoekstra','Bas','','Hoekstra','B.','27245','Beroeps','Bevelvoerder','Officier van dienst','Kazerne Lindeveld','1994-11-19',1);
INSERT INTO personen VALUES (1036,102,'r.koster','Roos','','Koster','R.','27252','Beroeps','Pompbediende','Brandwacht','Kazerne Lindeveld','1995-12-22',1);
INSERT INTO personen VALUES (1037,102,'j.prins','Jelle','','Prins','J.','27259','Vrijwilliger','Bevelvoerder','Hoofdbrandwacht','Kazerne Lindeveld','1996-01-25',1);
INSERT INTO personen VALUES (1038,102,'f.postma','Fleur','','Postma','F.','27266','Beroeps','Ploegchef','Hoofdbrandwacht','Kazerne Lindeveld','1997-02-28',1);
INSERT INTO personen VALUES (1039,102,'s.vanwijk','Stijn','van','Wijk','S.','27273','Vrijwilliger','Bevelvoerder','Hoofdbrandmeester','Kazerne Lindeveld','1998-03-03',1);
INSERT INTO personen VALUES (1040,102,'m.kuipers','Merel','','Kuipers','M.','27280','Beroeps','Hoogwerkerbediende, Ploegchef, Manschap B','Hoofdbrandwacht','Kazerne Lindeveld','1999-04-06',1);
INSERT INTO personen VALUES (1041,102,'h.huisman','Hidde','','Huisman','H.','27287','Beroeps','Chauffeur','Officier van dienst','Kazerne Lindeveld','1960-05-09',0);
INSERT INTO personen VALUES (1042,102,'n.verhoeven','Nina','','Verhoeven','N.','27294','Beroeps','Manschap A','Hoofdbrandmeester','Kazerne Lindeveld','1961-06-12',1);
INSERT INTO personen VALUES (1043,102,'t.timmermans','Teun','','Timmermans','T.','27301','Vrijwilliger','Ploegchef, Manschap A','Brandmeester','Kazerne Lindeveld','1962-07-15',1);
INSERT INTO personen VALUES (1044,102,'i.lammers','Isa','','Lammers','I.','27308','Beroeps','Bevelvoerder, Instructeur','Hoofdbrandwacht','Kazerne Lindeveld','1963-08-18',1);
INSERT INTO personen VALUES (1045,102,'l.jonker','Luuk','','Jonker','L.','27315','Beroeps','Manschap A, Manschap B','Officier van dienst','Kazerne Lindeveld','1964-09-21',1);
INSERT INTO personen VALUES (1046,102,'j.vanvliet','Julia','van','Vliet','J.','27322','Beroeps','Manschap B, Manschap A','Officier van dienst','Kazerne Lindeveld','1965-10-24',1);
INSERT INTO personen VALUES (1047,102,'r.verbeek','Rik','','Verbeek','R.','27329','Vrijwilliger','Manschap A','Officier van dienst','Kazerne Lindeveld','1966-11-27',1);
INSERT INTO personen VALUES (1048,102,'a.schouten','Amber','','Schouten','A.','27336','Beroeps','Chauffeur','Hoofdbrandwacht','Kazerne Lindeveld','1967-12-02',1);
