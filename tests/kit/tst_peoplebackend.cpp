// The local back-end's people: the user searches, the photo addresses and the photos, and the
// ticket check, through the project's own AMF client.

#include "amf/amfclient.h"
#include "kelvoranbackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

// One back-end and one login serve all tests: initTestCase leaves the client and the ticket that
// the other slots use. Qt Test skips the test slots when initTestCase fails, so they can count on
// both.
class TestPeopleBackend : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvoranBackend> backend;
    // Declared after the back-end and therefore destroyed before it, so the client does not
    // outlive the server it talks to.
    std::unique_ptr<AmfClient> client;
    QString ticket;

    // What a call ended with. Without an answer in time, ok stays false and the fault stays empty,
    // so a test that expects a refusal has to compare the fault code as well.
    struct Answer
    {
        bool ok = false;
        Value result;
        AmfFault fault;
    };
    // Turns the asynchronous call into a blocking one. Either signal sets done, and the loop below
    // gives up after three seconds, so a silent back-end makes a test fail instead of hang.
    Answer call(const QString &operation, const List &args)
    {
        AmfCallTokenPtr token = client->call(operation, args);
        Answer a;
        bool done = false;
        connect(token.data(), &AmfCallToken::resultReceived, this, [&](const Value &v) {
            a.ok = true;
            a.result = v;
            done = true;
        });
        connect(token.data(), &AmfCallToken::faultReceived, this, [&](const AmfFault &f) {
            a.fault = f;
            done = true;
        });
        QDeadlineTimer deadline(3000);
        // qWait runs the event loop, which is what lets the network answer come in; a plain sleep
        // would leave done false until the deadline.
        while (!done && !deadline.hasExpired())
            QTest::qWait(5);
        return a;
    }
    // Reduces an answer to last names, in the order of the answer. A name is stored as "Hendriks,
    // , Noor, N.", and the part before the first comma is the last name.
    static QStringList lastNames(const Value &answer)
    {
        QStringList names;
        for (const Value &u : answer["users"].toList().items())
            names << u["name"].toString().section(u',', 0, 0);
        return names;
    }
    // The arguments of getUsers for active people. The column list ends in an empty name, which
    // the back-end has to accept.
    Record search(const QString &text, int license = 101)
    {
        return Record{{"quick_search", text},
                      {"show_active", true},
                      {"show_inactive", false},
                      {"license_id", license},
                      {"columns", List{"entity_id", "name", "first_name", "login", ""}}};
    }

private slots:
    void initTestCase()
    {
        backend = std::make_unique<KelvoranBackend>();
        QString error;
        QVERIFY2(backend->start(0, QString(), QString(), &error), qPrintable(error));
        // Login and searches have different addresses below the service base, so the login gets a
        // client of its own, which lives until the wait for its answer is over.
        AmfClient login(backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
        client =
            std::make_unique<AmfClient>(backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
        AmfCallTokenPtr token = login.call("loginAsUser",
                                           List{KelvoranBackend::sampleUserName(),
                                                KelvoranBackend::samplePassword(), Value::null()});
        // The spy is connected before the event loop runs again, so an answer that the loop
        // delivers during the wait is recorded.
        QSignalSpy result(token.data(), &AmfCallToken::resultReceived);
        QVERIFY(result.wait(3000));
        ticket = result.at(0).at(0).value<Value>()["ticket"].toString();
        QVERIFY(!ticket.isEmpty());
    }

    // Each row is run through both search operations. The expected list is exact, so a row also
    // fails when the back-end finds too many people: "Smit" may give Smits, but not somebody who
    // is inactive.
    void searches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("license");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("part of a last name") << "jans" << 101 << QStringList{"Jansen"};
        QTest::newRow("first and last name") << "Bram de Vries" << 101 << QStringList{"Vries"};
        QTest::newRow("employee number") << "27014" << 101 << QStringList{"Vries"};
        QTest::newRow("inactive people are left out") << "Smit" << 101 << QStringList{"Smits"};
        QTest::newRow("only the tenant asked") << "Jansen" << 102 << QStringList{};
        QTest::newRow("the other tenant") << "Verbeek" << 102 << QStringList{"Verbeek"};
        QTest::newRow("a per cent sign is no wildcard") << "%" << 101 << QStringList{};
        QTest::newRow("an underscore is no wildcard") << "_" << 101 << QStringList{};
        QTest::newRow("a backslash is no escape") << "\\" << 101 << QStringList{};
        QTest::newRow("blanks round the text") << "  Jansen " << 101 << QStringList{"Jansen"};
    }
    // The two operations take different records, such as false against 0 for show_inactive, but
    // must find the same people in the same order.
    void searches()
    {
        QFETCH(QString, text);
        QFETCH(int, license);
        QFETCH(QStringList, expected);
        const Answer a = call("getUsers", List{ticket, search(text, license)});
        QVERIFY2(a.ok, qPrintable(a.fault.faultString));
        QCOMPARE(lastNames(a.result), expected);
        const Answer b = call("getUsersFromGroups",
                              List{ticket,
                                   Record{{"license_id", license},
                                          {"quick_search", text},
                                          {"columns", List{}},
                                          {"show_inactive", 0},
                                          {"sort_key", "name"},
                                          {"sort_order", "asc"}}});
        QVERIFY2(b.ok, qPrintable(b.fault.faultString));
        QCOMPARE(lastNames(b.result), expected);
    }

    void userRecordFields()
    {
        const Answer a = call("getUsers", List{ticket, search("Hendriks")});
        QVERIFY(a.ok);
        const Value u = a.result["users"].at(0);
        // Four parts separated by commas: last name, prefix, first name and initials. The prefix
        // is empty here but keeps its place, so the parts can be told apart by position.
        QCOMPARE(u["name"].toString(), QStringLiteral("Hendriks, , Noor, N."));
        QCOMPARE(u["full_name"].toString(), u["name"].toString());
        QCOMPARE(u["user_id"].toInt(), u["entity_id"].toInt());
        QCOMPARE(u["license_id"].toInt(), 101);
        QCOMPARE(u["license_name"].toString(), QStringLiteral("Kazerne Noordhaven"));
        QVERIFY(u.has("entiteit_type_name") && u.has("huidige_functies")
                && u.has("nummer_medewerker"));
        QCOMPARE(u["first_name"].toString(), QStringLiteral("Noor"));
        QCOMPARE(u["login"].toString(), QStringLiteral("n.hendriks"));
        // An empty search lists the active people of the tenant, in name order.
        const Answer all = call("getUsers", List{ticket, search("")});
        QVERIFY(all.result["users"].toList().length() >= 30);
        // The sort compares plain character codes, so the back-end has to order the last names in
        // the same way. For the descending query below it is enough that its first last name
        // equals the final one of this list.
        QStringList names = lastNames(all.result), sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        const Answer desc = call("getUsersFromGroups",
                                 List{ticket,
                                      Record{{"license_id", 101},
                                             {"quick_search", ""},
                                             {"columns", List{}},
                                             {"show_inactive", 0},
                                             {"sort_key", "name"},
                                             {"sort_order", "desc"}}});
        QCOMPARE(lastNames(desc.result).first(), names.last());
    }

    void photos()
    {
        // The id 99999 belongs to nobody. It is left out of the answer without a fault, so three
        // ids give two users, and the first still matches the first id.
        const Answer a =
            call("getUsersInfo", List{ticket, Record{{"users", List{1001, 99999, 1040}}}});
        QVERIFY(a.ok);
        const List users = a.result["users"].toList();
        QCOMPARE(users.length(), 2);
        QCOMPARE(users.at(0)["entity_id"].toInt(), 1001);
        const QString url = users.at(0)["photo_url"].toString();
        QVERIFY(url.startsWith(backend->baseUrl().toString()));

        QNetworkAccessManager nam;
        // Fetches one address and waits for it. When no response arrives, the status attribute is
        // empty and reads as 0, which matches neither 200 nor 404.
        auto fetch = [&](const QUrl &address, int *status) {
            QNetworkReply *reply = nam.get(QNetworkRequest(address));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(3000);
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            return body;
        };
        int status = 0;
        const QByteArray svg = fetch(QUrl(url), &status);
        QCOMPARE(status, 200);
        QVERIFY(svg.startsWith("<svg") && svg.contains(">AJ<"));
        fetch(backend->baseUrl().resolved(QUrl("photos/99999.svg")), &status);
        QCOMPARE(status, 404);
        // %3F is an encoded question mark, so "?x" is part of the file name here and does not
        // start a query. The back-end must not drop it and serve photo 1001 after all.
        fetch(backend->baseUrl().resolved(QUrl("photos/1001.svg%3Fx")), &status);
        QCOMPARE(status, 404);
        // A plain list of ids is read too.
        QCOMPARE(call("getUsersInfo", List{ticket, List{1002}}).result["users"].toList().length(),
                 1);
    }

    // An unknown ticket, an empty one and a null are separate cases, because each reaches the
    // back-end as a different value.
    void ticketIsChecked_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<Value>("ticketValue");
        QTest::newRow("getUsers, unknown") << "getUsers" << Value("nep-ticket");
        QTest::newRow("getUsers, empty") << "getUsers" << Value("");
        QTest::newRow("getUsersFromGroups, empty") << "getUsersFromGroups" << Value("");
        QTest::newRow("getUsersInfo, unknown") << "getUsersInfo" << Value("nep-ticket");
        QTest::newRow("getUsersInfo, none") << "getUsersInfo" << Value::null();
    }
    void ticketIsChecked()
    {
        QFETCH(QString, operation);
        QFETCH(Value, ticketValue);
        // Apart from the ticket the arguments are ones that other tests get answers for, so the
        // ticket is the one thing left to refuse.
        const Answer a =
            call(operation,
                 List{ticketValue,
                      operation == "getUsersInfo" ? Value(Record{{"users", List{1001}}})
                                                  : Value(search("Jansen"))});
        QVERIFY(!a.ok);
        // The code tells a refused ticket from a timeout, where ok is false too.
        QCOMPARE(a.fault.faultCode, QStringLiteral("Server.Error.Ticket"));
    }
};

QTEST_MAIN(TestPeopleBackend)
#include "tst_peoplebackend.moc"
