// The web-mapping requests by the addresses they send (to a loopback server that answers canned
// JSON), the static-map address, and the answer helpers.

#include "utils.h"

#include "runtime/guard.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

namespace {

// Answers every GET with the JSON set for its path and keeps the request targets.
class MapsServer : public QTcpServer
{
public:
    // Works from the event loop of the test's own thread, so an answer goes out only while a test
    // waits and lets that loop turn, as run() does.
    MapsServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so take them until
            // nextPendingConnection() gives null.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    // The request line reads "GET /path?query HTTP/1.1", so the piece between the
                    // first two blanks is the target, still percent-encoded.
                    const QByteArray target = head.split(' ').value(1);
                    targets << target;
                    const QByteArray path = target.split('?').value(0);
                    // A path without an answer of its own gets status OK and no results, which is
                    // enough for tests that look just at the address.
                    const QByteArray body = answers.value(path, R"({"status":"OK","results":[]})");
                    // Content-Length counts the bytes of the body. Too high a number would leave
                    // the client waiting for more, too low a one would cut the JSON short.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                             + body);
                    // Sends what write() has buffered before it closes; abort() would throw the
                    // answer away.
                    s->disconnectFromHost();
                });
                // The signal comes from the socket itself, so it may not be deleted on the spot;
                // deleteLater() leaves that to the event loop.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // In order of arrival, and growing until a test or init() clears it. A test that counts the
    // requests of a second call has to clear it first.
    QList<QByteArray> targets;
    // Keyed by the path without its query, so two requests to one path get the same answer
    // whatever they ask. A test that needs another answer replaces the entry between its calls.
    QHash<QByteArray, QByteArray> answers;
};

// The query of a request split where it is structured ("&", then the first "="), each part
// decoded afterwards: a value that kept its "&" or "=" encoded comes back whole.
QStringList queryItems(const QByteArray &target)
{
    QStringList out;
    const QByteArray query = target.mid(target.indexOf('?') + 1);
    for (const QByteArray &part : query.split('&')) {
        if (part.isEmpty())
            continue;
        // Splits at the first "=" alone, so a later one belongs to the value: destinations=C%3DD
        // gives "destinations=C=D".
        const int eq = int(part.indexOf('='));
        // fromPercentEncoding() leaves a "+" as it is and does not read it as a blank. The
        // expected rows can thus tell the two apart: Kerkstraat+1%20Utrecht becomes "Kerkstraat+1
        // Utrecht".
        out << QUrl::fromPercentEncoding(part.left(eq)) + "="
                + QUrl::fromPercentEncoding(part.mid(eq + 1));
    }
    return out;
}

// Unlike queryItems() this does not decode, so the expected lists hold %7C and %26 as they are in
// the address, and it sorts, so the order of the parts is not tested. Skipping empty parts drops
// the one between the "?" and the "&" that follows it.
QStringList staticItems(const QString &address)
{
    QStringList items = address.mid(address.indexOf('?') + 1).split('&', Qt::SkipEmptyParts);
    items.sort();
    return items;
}

// Put in the environment by initTestCase() and used to build the expected rows, so the two stay
// equal.
const QByteArray Key = "K-test-0123456789";

} // namespace

// The web-mapping calls of Utils are pointed at m_server through the environment and judged by the
// targets that arrive there. initTestCase() runs once; init() and cleanup() run around each test
// function and each data row, so no row sees the targets or answers of another.
class TestWebMaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestAddresses_data();
    void requestAddresses();
    void directionsTakeTheLastDestination();
    void autocompleteWritesItsRadius();
    void addressesAreResolvedFirst();
    void unresolvedAddressReachesOnError();
    void noKeyInTheCode();

    void staticMap_data();
    void staticMap();
    void staticMapMarkersAndExtras();

    void resultsFromAnswer_data();
    void resultsFromAnswer();
    void directionErrors_data();
    void directionErrors();
    void addressParts();
    void placesType_data();
    void placesType();
    void isLatLng_data();
    void isLatLng();

private:
    // Runs a request and waits for its answer; the sent targets in order.
    QList<QByteArray>
    run(const std::function<void(const Utils::LoadComplete &, const Utils::LoadError &)> &call,
        QString *error = nullptr);

    MapsServer m_server;
    // Texts of the errors that reached the uncaught handler during this row. A test that expects
    // one has to take it out itself, or cleanup() fails.
    QStringList m_uncaught;
};

void TestWebMaps::initTestCase()
{
    // Port 0 lets the system pick a free one. serverPort() knows it only after listen(), so the
    // base address can be built no earlier.
    QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
    qputenv("KELVORAN_GOOGLE_API_BASE",
            QByteArray("http://127.0.0.1:") + QByteArray::number(m_server.serverPort()));
    qputenv("KELVORAN_GOOGLE_API_KEY", Key);
}

void TestWebMaps::init()
{
    m_server.targets.clear();
    m_server.answers.clear();
    m_uncaught.clear();
    // The handler holds this, which is why cleanup() takes it away again after the row.
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
}

void TestWebMaps::cleanup()
{
    Guard::setUncaughtErrorHandler({});
    // An error thrown while an answer is handled has no caller in the test to catch it. Checking
    // here charges it to the row that caused it.
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// Starts the request and lets the event loop turn until one of the callbacks has run, for five
// seconds at most. Without an answer it just warns and leaves the verdict to the caller's checks.
// The result holds the targets since the last clear, not merely those of this call.
QList<QByteArray> TestWebMaps::run(
    const std::function<void(const Utils::LoadComplete &, const Utils::LoadError &)> &call,
    QString *error)
{
    bool done = false;
    call([&](const QString &) { done = true; },
         [&](const QString &e) {
             done = true;
             if (error)
                 *error = e;
         });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        qWarning("no answer");
    return m_server.targets;
}

void TestWebMaps::requestAddresses_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");   // the first text argument
    QTest::addColumn<QString>("options"); // JSON: the options, or the second argument
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("items"); // decoded, in order

    // Expected in the place search, details and completion rows; the geocoding, directions and
    // distance matrix rows go without a key.
    const QString k = "key=" + QString::fromLatin1(Key);
    // The first blank becomes "+" and the second is percent-encoded. Sent bare, it would end the
    // target in the request line.
    QTest::newRow("geocode: first blank only")
        << "geocode"
        << "Kerkstraat 1 Utrecht"
        << ""
        << "/maps/api/geocode/json" << QStringList{"address=Kerkstraat+1 Utrecht", "sensor=false"};
    // Unencoded, the "&" would begin a new part and the "#" would cut off the rest as a fragment.
    // The "+" after Zn is the first blank again.
    QTest::newRow("geocode: separators stay in the value")
        << "geocode"
        << "Bakker&Zn #3=50%"
        << ""
        << "/maps/api/geocode/json" << QStringList{"address=Bakker&Zn+#3=50%", "sensor=false"};
    QTest::newRow("geocode: non-ASCII")
        << "geocode"
        << "Café Noord"
        << ""
        << "/maps/api/geocode/json" << QStringList{"address=Café+Noord", "sensor=false"};
    // A pair goes out as latlng at once, with its comma and minus sign intact and without a
    // geocoding request before it.
    QTest::newRow("reverse geocode of a pair")
        << "reverse"
        << "52.1,-5.3"
        << ""
        << "/maps/api/geocode/json" << QStringList{"latlng=52.1,-5.3", "sensor=false"};
    QTest::newRow("places: radius 50")
        << "places"
        << "52.1,5.3"
        << ""
        << "/maps/api/place/search/json"
        << QStringList{"location=52.1,5.3", "radius=50", "sensor=false", k};
    QTest::newRow("places: own radius")
        << "placesOptions"
        << "52.1,5.3"
        << R"({"radius":200})"
        << "/maps/api/place/search/json"
        << QStringList{"location=52.1,5.3", "radius=200", "sensor=false", k};
    // A radius of 0 counts as not given and falls back to the same 50 as a call without options.
    QTest::newRow("places: radius 0 is 50")
        << "placesOptions"
        << "52.1,5.3"
        << R"({"radius":0})"
        << "/maps/api/place/search/json"
        << QStringList{"location=52.1,5.3", "radius=50", "sensor=false", k};
    // The reference contains what looks like another part. It has to come back as one item, so
    // that it cannot add a sensor value of its own.
    QTest::newRow("details") << "details"
                             << "CmR&sensor=true"
                             << ""
                             << "/maps/api/place/details/json"
                             << QStringList{"reference=CmR&sensor=true", "sensor=false", k};
    QTest::newRow("address completion") << "mapsAutocomplete"
                                        << "Dorpsstr"
                                        << ""
                                        << "/maps/api/place/autocomplete/json"
                                        << QStringList{"input=Dorpsstr", "types=geocode",
                                                       "components=country:nl", "sensor=false", k};
    QTest::newRow("establishment completion")
        << "placesAutocomplete"
        << "Kazerne"
        << ""
        << "/maps/api/place/autocomplete/json"
        << QStringList{"input=Kazerne", "types=establishment", "components=country:nl",
                       "sensor=false", k};
    // The options follow the fixed parts, after the key. Without a radius in them completion uses
    // 100, where a place search uses 50.
    QTest::newRow("completion near a place")
        << "autocompleteOptions"
        << "Kaz"
        << R"({"location":"52.1,5.3"})"
        << "/maps/api/place/autocomplete/json" << QStringList{"input=Kaz",
                                                              "types=establishment",
                                                              "components=country:nl",
                                                              "sensor=false",
                                                              k,
                                                              "location=52.1,5.3",
                                                              "radius=100"};
    // An explicit null is not the same as a missing radius: it suppresses the default of 100, and
    // no radius part is sent at all.
    QTest::newRow("completion, radius null")
        << "autocompleteOptions"
        << "Kaz"
        << R"({"radius":null})"
        << "/maps/api/place/autocomplete/json"
        << QStringList{"input=Kaz", "types=establishment", "components=country:nl", "sensor=false",
                       k};
    // Blanks around a comma vanish, so "Utrecht , NL" becomes "Utrecht,NL", and each remaining
    // blank becomes a "+", not just the first as in geocoding. The last place is the destination;
    // the ones before it become waypoints, joined by bars.
    QTest::newRow("directions") << "directions"
                                << "Utrecht , NL"
                                << R"(["Zeist","Ede  Centrum","Arnhem"])"
                                << "/maps/api/directions/json"
                                << QStringList{"origin=Utrecht,NL",
                                               "destination=Arnhem",
                                               "waypoints=optimize:false|Zeist|Ede++Centrum",
                                               "mode=driving",
                                               "units=metric",
                                               "sensor=false"};
    // A single text as destination leaves nothing over for waypoints, so that part is missing
    // altogether.
    QTest::newRow("directions to a text")
        << "directions"
        << "A & B"
        << R"("Ede")"
        << "/maps/api/directions/json"
        << QStringList{"origin=A+&+B", "destination=Ede", "mode=driving", "units=metric",
                       "sensor=false"};
    // Both arguments are JSON in this row. The list is joined with a bar, and the "=" inside the
    // destination must survive as part of the value.
    QTest::newRow("distance matrix")
        << "matrix"
        << R"(["A 1","B"])"
        << R"("C=D")"
        << "/maps/api/distancematrix/json"
        << QStringList{"origins=A+1|B", "destinations=C=D", "mode=driving",
                       "units=metric",  "language=nl-NL",   "sensor=false"};
}

// Finds the row's call by name in a table, sends it once and compares the path and the decoded
// parts, order included.
void TestWebMaps::requestAddresses()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, options);
    QFETCH(QString, path);
    QFETCH(QStringList, items);
    // An empty column means an empty record. Anything else is parsed, so that a row can pass a
    // record, a list or a text as second argument.
    const Value second =
        options.isEmpty() ? Value(Record()) : Value::fromJsonText(options.toUtf8());
    const QHash<QString, std::function<void(const Utils::LoadComplete &, const Utils::LoadError &)>>
        calls{
            {"geocode", [&](auto r, auto e) { Utils::googleMapsGeocode(input, r, e); }},
            {"reverse", [&](auto r, auto e) { Utils::googleMapsReverseGeocode(input, r, e); }},
            {"places", [&](auto r, auto e) { Utils::googlePlaces(input, r, e); }},
            {"placesOptions",
             [&](auto r, auto e) { Utils::googlePlacesOptions(input, second.toRecord(), r, e); }},
            {"details", [&](auto r, auto e) { Utils::googleMapsPlacesDetails(input, r, e); }},
            {"mapsAutocomplete",
             [&](auto r, auto e) { Utils::googleMapsAutocomplete(input, r, e); }},
            {"placesAutocomplete",
             [&](auto r, auto e) { Utils::googlePlacesAutocomplete(input, r, e); }},
            {"autocompleteOptions",
             [&](auto r, auto e) {
                 Utils::googlePlacesAutocompleteOptions(input, second.toRecord(), r, e);
             }},
            {"directions",
             [&](auto r, auto e) { Utils::googleMapsDirections(input, second, r, e); }},
            {"matrix",
             [&](auto r, auto e) {
                 Utils::googleMapsRouteMatrix(Value::fromJsonText(input.toUtf8()), second, r, e);
             }},
        };
    // For an unknown name value() would give an empty std::function, and calling that throws. This
    // makes a mistyped row a plain failure.
    QVERIFY(calls.contains(function));
    const QList<QByteArray> sent = run(calls.value(function));
    // Exactly one: no row here may cause a geocoding request ahead of its own.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromLatin1(sent.first().split('?').value(0)), path);
    QCOMPARE(queryItems(sent.first()), items);
}

void TestWebMaps::directionsTakeTheLastDestination()
{
    List destinations{"b", "c", "d"};
    const QList<QByteArray> sent =
        run([&](auto r, auto e) { Utils::googleMapsDirections("a", destinations, r, e); });
    // Of b, c and d the last becomes the destination and is taken off the list; b and c remain as
    // waypoints in their order. Passing the same list again would therefore lead to c.
    QCOMPARE(queryItems(sent.value(0)).mid(0, 3),
             (QStringList{"origin=a", "destination=d", "waypoints=optimize:false|b|c"}));
    QCOMPARE(destinations.length(), 2); // the caller's list gives up its last element
    QCOMPARE(destinations.at(1).toString(), QString("c"));
}

void TestWebMaps::autocompleteWritesItsRadius()
{
    Record options;
    run([&](auto r, auto e) { Utils::googlePlacesAutocompleteOptions("x", options, r, e); });
    // The default is written into the caller's own record, so a record used again carries 100 as
    // if it had been asked for. A radius already there, like the 250 below, stays.
    QCOMPARE(options.value("radius").toInt(), 100);
    Record own{{"radius", 250}};
    const QList<QByteArray> sent =
        run([&](auto r, auto e) { Utils::googlePlacesAutocompleteOptions("x", own, r, e); });
    QCOMPARE(own.value("radius").toInt(), 250);
    // The target of the first run is still in the list, so the one meant here is the last.
    QVERIFY(queryItems(sent.last()).contains("radius=250"));
}

void TestWebMaps::addressesAreResolvedFirst()
{
    // Two results with different places, to show that the first one counts: the follow-up request
    // must hold -33.87,151.21 and not 1,2.
    m_server.answers.insert(
        "/maps/api/geocode/json",
        R"({"status":"OK","results":[{"geometry":{"location":{"lat":-33.87,"lng":151.21}}},)"
        R"({"geometry":{"location":{"lat":1,"lng":2}}}]})");
    // A place search around an address: geocoded, then searched with radius 50 whatever was asked.
    QList<QByteArray> sent = run([](auto r, auto e) {
        Utils::googlePlacesOptions("Kerkstraat 1", Record{{"radius", 900}}, r, e);
    });
    QCOMPARE(sent.size(), 2);
    QCOMPARE(queryItems(sent.at(0)), (QStringList{"address=Kerkstraat+1", "sensor=false"}));
    QCOMPARE(sent.at(1).split('?').value(0), QByteArray("/maps/api/place/search/json"));
    QCOMPARE(queryItems(sent.at(1)).mid(0, 2),
             (QStringList{"location=-33.87,151.21", "radius=50"}));

    // run() returns what has piled up since the last clear, so without this the count below would
    // be four.
    m_server.targets.clear();
    sent = run([](auto r, auto e) { Utils::googleMapsReverseGeocode("Kerkstraat 1", r, e); });
    QCOMPARE(sent.size(), 2);
    QCOMPARE(queryItems(sent.at(1)), (QStringList{"latlng=-33.87,151.21", "sensor=false"}));

    // Coordinates too small for plain notation in the usual form, and a result without any:
    // still one geocoding request at most.
    m_server.answers.insert(
        "/maps/api/geocode/json",
        R"({"status":"OK","results":[{"geometry":{"location":{"lat":1e-7,"lng":-0.5}}}]})");
    m_server.targets.clear();
    sent = run([](auto r, auto e) { Utils::googleMapsReverseGeocode("Noordpool", r, e); });
    QCOMPARE(sent.size(), 2);
    // The latitude 1e-7 has to be written out as 0.0000001, without an exponent, while -0.5 keeps
    // its short form.
    QCOMPARE(queryItems(sent.at(1)).value(0), QString("latlng=0.0000001,-0.5"));
    // Status OK but no geometry in the result: this must end in onError just as an empty result
    // list does, and not in a request with empty coordinates.
    m_server.answers.insert("/maps/api/geocode/json",
                            R"({"status":"OK","results":[{"name":"zonder"}]})");
    m_server.targets.clear();
    QString error;
    sent = run([](auto r, auto e) { Utils::googleMapsReverseGeocode("Nergens", r, e); }, &error);
    QCOMPARE(sent.size(), 1);
    // The start of the message names the call and the address; unresolvedAddressReachesOnError()
    // checks it in full.
    QVERIFY(error.endsWith("Google could not resolve location"));

    // A pair is searched at once.
    m_server.targets.clear();
    sent = run([](auto r, auto e) { Utils::googlePlaces("52.1,5.3", r, e); });
    QCOMPARE(sent.size(), 1);
}

void TestWebMaps::unresolvedAddressReachesOnError()
{
    m_server.answers.insert("/maps/api/geocode/json", R"({"status":"ZERO_RESULTS","results":[]})");
    QString error;
    QList<QByteArray> sent =
        run([](auto r, auto e) { Utils::googlePlaces("Nergens", r, e); }, &error);
    // The place search itself must not be sent when the address has no location.
    QCOMPARE(sent.size(), 1);
    // The message names the function that was called and the text it was given, not the geocoding
    // step in which it failed.
    QCOMPARE(error, QString("googlePlaces('Nergens'): Google could not resolve location"));
    // Emptied so that the next check cannot be met by the message of the call before.
    error.clear();
    run([](auto r, auto e) { Utils::googleMapsReverseGeocode("Nergens", r, e); }, &error);
    QCOMPARE(error,
             QString("googleMapsReverseGeocode('Nergens'): Google could not resolve location"));

    // Without onError nothing happens; an answer that is no JSON is an uncaught error.
    m_server.targets.clear();
    Utils::googlePlaces("Nergens", [](const QString &) { QFAIL("no result expected"); });
    // Neither callback is expected, so run() would wait in vain; the arrival at the server is what
    // can be waited for.
    QTRY_COMPARE(m_server.targets.size(), 1);
    // The server notes the target before the client has its answer. The pause gives that answer
    // time to be handled, so that a wrong callback or an uncaught error still falls within this
    // test.
    QTest::qWait(50);
    m_server.answers.insert("/maps/api/geocode/json", "<html>storing</html>");
    Utils::googlePlaces("Nergens", [](const QString &) {});
    QTRY_COMPARE(m_uncaught.size(), 1);
    // This error was expected; left in the list, it would make cleanup() fail.
    m_uncaught.clear();
}

void TestWebMaps::noKeyInTheCode()
{
    qunsetenv("KELVORAN_GOOGLE_API_KEY");
    const QByteArray ini = qgetenv("KELVORAN_CONFIG");
    // With the variable gone, a configuration file on the machine could still supply a key. A path
    // that does not exist rules that out.
    qputenv("KELVORAN_CONFIG", "/nonexistent/kelvoran.ini");
    QCOMPARE(Utils::googleApiKey(), QString());
    // Environment variables belong to the whole process, so both are put back for what runs after
    // this.
    qputenv("KELVORAN_CONFIG", ini);
    qputenv("KELVORAN_GOOGLE_API_KEY", Key);
    QCOMPARE(Utils::googleApiKey(), QString::fromLatin1(Key));
    // The key goes with place requests only.
    const QList<QByteArray> sent = run([](auto r, auto e) { Utils::googleMapsGeocode("x", r, e); });
    QVERIFY(!sent.value(0).contains(Key));
}

void TestWebMaps::staticMap_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("expected"); // sorted "key=value" parts

    // The defaults show up as parts of their own, next to the center, size and markers made from
    // them. The marker is on unless switched off, and without a label it keeps an empty "label:".
    QStringList empty{
        "center=0,0",      "format=png",  "height=300",       "latitude=0",
        "longitude=0",     "marker=true", "markercolor=blue", "markers=color:blue%7Clabel:%7C0,0",
        "maptype=roadmap", "scale=1",     "sensor=false",     "size=600x300",
        "width=600",       "zoom=16"};
    empty.sort();
    QTest::newRow("empty record") << "{}" << empty;
    // Width 1280 is brought down to 640 by scale 2. The height is divided as well, 301 / 2 =
    // 150.5, and becomes 151. With marker false there is no markers part.
    QStringList wide{"center=52.1,5.3", "format=png",   "height=151",       "latitude=52.1",
                     "longitude=5.3",   "marker=false", "markercolor=blue", "maptype=roadmap",
                     "scale=2",         "sensor=false", "size=640x151",     "width=640",
                     "zoom=12"};
    wide.sort();
    QTest::newRow("width 1280")
        << R"({"width":1280,"height":301,"latitude":52.1,"longitude":5.3,"zoom":12,"marker":false})"
        << wide;
    // 1300 / 2 would still be 650, above 640, so the scale is 3. 1300 / 3 = 433.33 becomes 434, so
    // sizes are rounded up and not to the nearest; 300 / 3 is exactly 100. The given centre
    // replaces the coordinates in center and in the marker, yet latitude and longitude are still
    // sent as 0.
    QStringList odd{
        "center=Utrecht",  "format=jpg",        "height=100",
        "latitude=0",      "longitude=0",       "marker=true",
        "markercolor=red", "markerlabel=A%26B", "markers=color:red%7Clabel:A%26B%7CUtrecht",
        "maptype=roadmap", "scale=3",           "sensor=false",
        "size=434x100",    "width=434",         "zoom=16"};
    odd.sort();
    QTest::newRow("width 1300, own centre")
        << R"({"width":1300,"height":300,"center":"Utrecht","format":"jpg",)"
           R"("markercolor":"red","markerlabel":"A&B"})"
        << odd;
}

void TestWebMaps::staticMap()
{
    QFETCH(QString, options);
    QFETCH(QStringList, expected);
    const QString address =
        Utils::googleGetStaticMapUrl(Value::fromJsonText(options.toUtf8()).toRecord());
    // Each part brings its own "&" in front, the first one too, hence "?&".
    QVERIFY(address.startsWith(Utils::googleApiBase() + "/maps/api/staticmap?&"));
    QCOMPARE(staticItems(address), expected);
}

void TestWebMaps::staticMapMarkersAndExtras()
{
    List markers{Record{{"color", "green"}, {"label", "1"}, {"center", "52,5"}}};
    const QString address = Utils::googleGetStaticMapUrl(Record{
        {"markers", markers}, {"style", "feature:poi|visibility:off"}, {"markerlabel", "K"}});
    QCOMPARE(markers.length(), 2); // the centre's marker joins the caller's list
    // Each marker is a markers part of its own, the caller's first and the one for the centre
    // last, with the default colour and the label from markerlabel.
    QVERIFY(address.endsWith(
        "&markers=color:green%7Clabel:1%7C52,5&markers=color:blue%7Clabel:K%7C0,0"));
    // An option that is not known by name is passed on as it stands: its bar stays a bar, whereas
    // those within the markers are written %7C.
    QVERIFY(staticItems(address).contains("style=feature:poi|visibility:off"));
}

void TestWebMaps::resultsFromAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("details");
    // When both lists are present, results goes before predictions: the count is 2, not 1.
    QTest::newRow("results") << R"({"status":"OK","results":[{},{}],"predictions":[{}]})" << 2
                             << false;
    // A details answer has a single result and no list, so the list is empty and the record comes
    // back through the pointer.
    QTest::newRow("details") << R"({"status":"OK","result":{"name":"Kazerne"}})" << 0 << true;
    QTest::newRow("predictions") << R"({"status":"OK","predictions":[{},{},{}]})" << 3 << false;
    QTest::newRow("routes") << R"({"status":"OK","routes":[{}]})" << 1 << false;
    // The list holds an entry, but with a status other than OK it is left alone.
    QTest::newRow("other status") << R"({"status":"ZERO_RESULTS","results":[{}]})" << 0 << false;
    QTest::newRow("no fields") << R"({"status":"OK"})" << 0 << false;
}

void TestWebMaps::resultsFromAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, count);
    QFETCH(bool, details);
    Value result;
    QCOMPARE(Utils::googleGetResultsFromEvent(answer, &result).length(), count);
    if (details)
        QCOMPARE(result["name"].toString(), QString("Kazerne"));
    else
        QVERIFY(result.isUndefined());
    // The pointer may be left out. Text that is no JSON throws, so a caller has to tell that apart
    // from an empty list.
    QVERIFY_THROWS_EXCEPTION(Error, Utils::googleGetResultsFromEvent("geen json"));
}

void TestWebMaps::directionErrors_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("NOT_FOUND") << "NOT_FOUND"
                               << "Locatie(s) niet gevonden.";
    QTest::newRow("ZERO_RESULTS") << "ZERO_RESULTS"
                                  << "Geen route gevonden.";
    QTest::newRow("MAX_WAYPOINTS_EXCEEDED") << "MAX_WAYPOINTS_EXCEEDED"
                                            << "Teveel punten in route.";
    QTest::newRow("INVALID_REQUEST") << "INVALID_REQUEST"
                                     << "Fout in gebruik.";
    QTest::newRow("OVER_QUERY_LIMIT") << "OVER_QUERY_LIMIT"
                                      << "Over maximum gebruik.";
    QTest::newRow("REQUEST_DENIED") << "REQUEST_DENIED"
                                    << "Gebruik geweigerd.";
    QTest::newRow("UNKNOWN_ERROR") << "UNKNOWN_ERROR"
                                   << "Onbekende fout.";
    // OK has no message of its own and gets the one for unknown errors, so ask for the text only
    // after the status has been found to be something else.
    QTest::newRow("OK") << "OK"
                        << "Onbekende fout.";
    QTest::newRow("none") << ""
                          << "Onbekende fout.";
}

void TestWebMaps::directionErrors()
{
    QFETCH(QString, status);
    QFETCH(QString, message);
    // The empty column means a record with no status field at all, not one with an empty status.
    const Value answer = status.isEmpty() ? Value(Record()) : Value(Record{{"status", status}});
    QCOMPARE(Utils::googleMapsDirectionError(answer), message);
}

void TestWebMaps::addressParts()
{
    // The order matters here: route comes twice, and a component with the type city itself comes
    // after the locality that also supplies city.
    const Value components = Value::fromJsonText(R"([
        {"long_name":"12","types":["street_number"]},
        {"long_name":"Kerkstraat","types":["route"]},
        {"long_name":"Utrecht","types":["locality","political"]},
        {"long_name":"Oost","types":["sublocality"]},
        {"long_name":"Utrecht","types":["administrative_area_level_2"]},
        {"long_name":"Utrecht","types":["administrative_area_level_1"]},
        {"long_name":"Dorpsstraat","types":["route"]},
        {"long_name":"Stad","types":["city"]}])");
    const Record parts = Utils::googleGetAddressParts(components);
    QCOMPARE(parts.value("route")["long_name"].toString(),
             QString("Kerkstraat")); // the first of a type
    QCOMPARE(parts.value("street_name")["long_name"].toString(), QString("Kerkstraat"));
    // locality fills city first, so the later "Stad" does not replace it, just as the second route
    // does not replace "Kerkstraat".
    QCOMPARE(parts.value("city")["long_name"].toString(), QString("Utrecht")); // alias taken first
    QCOMPARE(parts.value("district")["long_name"].toString(), QString("Oost"));
    QVERIFY(parts.has("municipality") && parts.has("province") && parts.has("street_number"));
    // A type that is not among the wanted ones is dropped, even when its component is kept under
    // another type.
    QVERIFY(!parts.has("political"));
}

void TestWebMaps::placesType_data()
{
    QTest::addColumn<QString>("types"); // JSON
    QTest::addColumn<QString>("label");
    // A type that is not in the table is passed over and the search goes on; "onbekend" is given
    // only when none of them is listed.
    QTest::newRow("unlisted then park") << R"(["ergens","park"])"
                                        << "park";
    QTest::newRow("unlisted alone") << R"("ergens")"
                                    << "onbekend";
    QTest::newRow("single text") << R"("fire_station")"
                                 << "brandweerkazerne";
    // The order of the answer decides, not that of the table: cafe stands before bar here.
    QTest::newRow("first listed wins") << R"(["cafe","bar"])"
                                       << "café";
    QTest::newRow("empty list") << "[]"
                                << "onbekend";
}

void TestWebMaps::placesType()
{
    QFETCH(QString, types);
    QFETCH(QString, label);
    QCOMPARE(Utils::googlePlacesType(Value::fromJsonText(types.toUtf8())), label);
    // Pins the size of the table, so adding or removing a type means changing this number too.
    QCOMPARE(Utils::googlePlacesTypes().size(), 96);
}

void TestWebMaps::isLatLng_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pair");
    QTest::newRow("pair") << "52.1,5.3" << true;
    QTest::newRow("negative pair") << "-52.1,-5.3" << true;
    // Both numbers may be missing: the check is on the form, digits and signs around one comma,
    // and not on usable coordinates.
    QTest::newRow("comma alone") << "," << true;
    // One blank is enough to make it no pair, so trim user input before asking.
    QTest::newRow("blank after the comma") << "52.1, 5.3" << false;
    QTest::newRow("no comma") << "52.1" << false;
    QTest::newRow("two commas") << "1,2,3" << false;
    QTest::newRow("plus sign") << "+52,5" << false;
    QTest::newRow("address") << "Kerkstraat 1" << false;
}

void TestWebMaps::isLatLng()
{
    QFETCH(QString, text);
    QFETCH(bool, pair);
    QCOMPARE(Utils::isLatLng(text), pair);
}

QTEST_MAIN(TestWebMaps)
#include "tst_webmaps.moc"
