-- Media of the assignment cards, per assignment id: invented, test equipment only.
-- Assignment 302 has none, so its media section stays hidden.
CREATE TABLE opdracht_media (id INTEGER PRIMARY KEY, opdracht_id INTEGER, name TEXT, url TEXT, mime_type TEXT);
INSERT INTO opdracht_media VALUES (601,301,'Werkinstructie binnenaanval.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-binnenaanval.pdf','application/pdf');
INSERT INTO opdracht_media VALUES (602,301,'Foto opstelling.jpg','http://127.0.0.1:{{PORT}}/media/foto-opstelling.jpg','image/jpeg');
INSERT INTO opdracht_media VALUES (603,301,'Draaiboek.docx','http://127.0.0.1:{{PORT}}/media/draaiboek.docx','application/octet-stream');
INSERT INTO opdracht_media VALUES (604,301,'Presentatie.ppt','http://127.0.0.1:{{PORT}}/media/presentatie.ppt','application/powerpoint');
INSERT INTO opdracht_media VALUES (605,303,'Werkinstructie waterongeval.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-waterongeval.pdf','application/pdf');
INSERT INTO opdracht_media VALUES (606,303,'Foto duikploeg.png','http://127.0.0.1:{{PORT}}/media/foto-duikploeg.png','image/png');
INSERT INTO opdracht_media VALUES (607,304,'Werkinstructie bevelvoering.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-bevelvoering.pdf','application/pdf');
INSERT INTO opdracht_media VALUES (608,305,'Draaiboek verkeersongeval.docx','http://127.0.0.1:{{PORT}}/media/draaiboek-verkeersongeval.docx','application/msword');
INSERT INTO opdracht_media VALUES (609,306,'Presentatie waterongeval.pptx','http://127.0.0.1:{{PORT}}/media/presentatie-waterongeval.pptx','application/vnd.ms-powerpoint');
INSERT INTO opdracht_media VALUES (610,307,'Foto hoogwerker.gif','http://127.0.0.1:{{PORT}}/media/foto-hoogwerker.gif','image/gif');
INSERT INTO opdracht_media VALUES (611,308,'Werkinstructie chauffeur.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-chauffeur.pdf','application/pdf');
INSERT INTO opdracht_media VALUES (612,311,'Werkinstructie pompbediening.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-pompbediening.pdf','application/pdf');
INSERT INTO opdracht_media VALUES (613,315,'Werkinstructie ademlucht.pdf','http://127.0.0.1:{{PORT}}/media/werkinstructie-ademlucht.pdf','application/pdf');
