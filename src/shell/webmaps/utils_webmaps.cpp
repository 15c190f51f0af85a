// Requests to the web-mapping service's web services: static maps, place search and details,
// autocompletion, geocoding, directions and the distance matrix, with their answer helpers.

#include "utils.h"

#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Only what would break the query is encoded: the separators "&", "#", "=", the escape "%" and
// every non-ASCII character (as UTF-8). Blanks, "+", "|", ":" and "," stay as the forms need them.
QString queryValue(const QString &text)
{
    QString out;
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const uchar u = uchar(c);
        // Works byte by byte on the UTF-8 form, so "é" becomes "%C3%A9" and "a&b" becomes "a%26b".
        // Since "%" is encoded too, a text must pass through here once only: a second pass would
        // turn "%26" into "%2526".
        if (u >= 0x80 || c == '&' || c == '#' || c == '%' || c == '=')
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QLatin1Char(c);
    }
    return out;
}

QString textOf(const Value &value)
{
    if (value.isNullish())
        return QString();
    return value.toString();
}

// Joins the pairs in the given order, "?" before the first and "&" before the others. Only the
// values are encoded, so keys must be plain query names; a pair with an empty value still goes out
// as "key=".
QString request(const QString &path, const QList<std::pair<QString, QString>> &query)
{
    QString address = Utils::googleApiBase() + path;
    QChar separator = QLatin1Char('?');
    for (const auto &[key, value] : query) {
        address += separator + key + QLatin1Char('=') + queryValue(value);
        separator = QLatin1Char('&');
    }
    return address;
}

void send(const QString &address, const Utils::LoadComplete &onResult,
          const Utils::LoadError &onError)
{
    Utils::loadUrl(address, onResult, onError);
}

// Blanks around commas removed, every other white-space character made "+".
QString cleanBlanks(QString address)
{
    // The commas go first: were blanks turned into "+" before that, "Dam 1, Utrecht" would end as
    // "Dam+1,+Utrecht" instead of "Dam+1,Utrecht". Each blank yields its own "+", so two in a row
    // give "++".
    static const QRegularExpression aroundComma(QStringLiteral("\\s*,\\s*"));
    static const QRegularExpression blank(QStringLiteral("\\s"));
    address.replace(aroundComma, QStringLiteral(","));
    address.replace(blank, QStringLiteral("+"));
    return address;
}

// Gives the encoded texts of a list, or a single entry for any other value; null gives one empty
// text, so the result is empty only for an empty list. The callers join the entries with "|" and
// must not encode them again.
QStringList textsOf(const Value &value)
{
    QStringList out;
    if (value.isList()) {
        for (const Value &item : value.toList().items())
            out << queryValue(textOf(item));
    } else {
        out << queryValue(textOf(value));
    }
    return out;
}

// A coordinate in plain decimals (never an exponent), so that the pair is always recognised.
QString coordinate(double value)
{
    // Eight decimals with the trailing zeros cut: 52.37 is written "52.37000000" and becomes
    // "52.37", while 100 becomes "100." and then "100". The loop stops at the point, so zeros of
    // the whole part stay. A tiny negative such as -0.000000001 ends as "-0", which is turned into
    // "0".
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// "lat,lng" of the first result of an answer, or "" when it has none (or no coordinates): the
// resolving roads then stop, never geocoding again.
QString firstLocation(const QString &answer)
{
    const List results = Utils::googleGetResultsFromEvent(answer);
    if (results.isEmpty())
        return QString();
    const Value location = results.at(0)["geometry"]["location"];
    const double lat = location["lat"].toNumber();
    const double lng = location["lng"].toNumber();
    // Infinity and NaN must not reach coordinate: they would be written as words, which isLatLng
    // refuses, and the resolving method would then geocode that text again instead of stopping.
    if (!location["lat"].isNumber() || !location["lng"].isNumber() || !std::isfinite(lat)
        || !std::isfinite(lng))
        return QString();
    return coordinate(lat) + QLatin1Char(',') + coordinate(lng);
}

bool isEmptyOption(const Value &value)
{
    return value.isNullish() || textOf(value).isEmpty();
}

} // namespace

QString Utils::googleApiKey()
{
    return Settings::value(QStringLiteral("google_api_key"));
}

QString Utils::googleApiBase()
{
    return Settings::value(QStringLiteral("google_api_base"),
                           QStringLiteral("https://maps.googleapis.com"));
}

// Tests the form only, not the range: an optional minus, digits and points on both sides of one
// comma. "52.1,5.1" passes, while "52.1, 5.1" fails on the blank and is geocoded like an address
// by the callers.
bool Utils::isLatLng(const QString &text)
{
    static const QRegularExpression pair(QStringLiteral("^-?[0-9.]*,-?[0-9.]*$"));
    return pair.match(text).hasMatch();
}

QString Utils::googleGetStaticMapUrl(const Record &options)
{
    // The defaults also form the list of parameters: apart from the markers, whatever is in this
    // record after the merge, including extra options of the caller, is written into the address
    // unless its text is empty.
    Record o{{"center", ""},    {"latitude", 0},         {"longitude", 0},    {"zoom", 16},
             {"width", 0},      {"height", 0},           {"size", ""},        {"scale", 1},
             {"marker", true},  {"markercolor", "blue"}, {"markerlabel", ""}, {"markers", List()},
             {"format", "png"}, {"maptype", "roadmap"},  {"sensor", "false"}};
    mergeObjects(o, options);
    double width = o.value("width").toNumber();
    double height = o.value("height").toNumber();
    if (!(width > 0) && !(width < 0))
        width = 600;
    if (!(height > 0) && !(height < 0))
        height = 300;
    // A wide map is asked for smaller at a higher scale, keeping the proportions: 1000 by 500
    // gives scale ceil(1000 / 640) = 2 and so 500 by 250. This replaces a scale set by the caller,
    // and it must come before size is composed below.
    if (width > 640) {
        const double scale = std::ceil(width / 640);
        width = std::ceil(width / scale);
        height = std::ceil(height / scale);
        o.set("scale", scale);
    }
    o.set("width", width);
    o.set("height", height);
    // The center must be settled before the markers, as the default marker is placed on it. With
    // no center given the pair is made of latitude and longitude, "0,0" by default.
    if (textOf(o.value("center")).isEmpty())
        o.set("center",
              textOf(o.value("latitude")) + QLatin1Char(',') + textOf(o.value("longitude")));
    if (textOf(o.value("size")).isEmpty())
        o.set("size",
              Value::numberToString(width) + QLatin1Char('x') + Value::numberToString(height));
    List markers = o.value("markers").isList() ? o.value("markers").toList() : List();
    if (o.value("marker").toBool())
        markers.append(Record{{"color", o.value("markercolor")},
                              {"label", o.value("markerlabel")},
                              {"center", o.value("center")}});

    QString address = googleApiBase() + QStringLiteral("/maps/api/staticmap?");
    for (const QString &key : o.keys()) {
        if (key == QLatin1String("markers"))
            continue;
        const QString value = textOf(o.value(key));
        if (value.isEmpty())
            continue;
        address += QLatin1Char('&') + queryValue(key) + QLatin1Char('=') + queryValue(value);
    }
    // The parts of one marker are joined by "%7C", an already encoded "|". Only the texts between
    // them go through queryValue, which would otherwise encode that "%" again.
    for (const Value &m : markers.items())
        address += QStringLiteral("&markers=color:") + queryValue(textOf(m["color"]))
            + QStringLiteral("%7Clabel:") + queryValue(textOf(m["label"])) + QStringLiteral("%7C")
            + queryValue(textOf(m["center"]));
    return address;
}

void Utils::googlePlaces(const QString &location, const LoadComplete &onResult,
                         const LoadError &onError)
{
    googlePlacesOptions(location, Record{{"radius", 50}}, onResult, onError);
}

// A coordinate pair is searched at once. Other text is geocoded first, and the first result goes
// back through googlePlaces as a pair; as coordinate writes a form that isLatLng accepts, one call
// geocodes at most once. When no location is found, onError is called if there is one, and
// onResult is not.
void Utils::googlePlacesOptions(const QString &location, const Record &options,
                                const LoadComplete &onResult, const LoadError &onError)
{
    if (isLatLng(location)) {
        // A radius that is missing, empty or 0 is replaced by 50. The zero needs its own test
        // because its text "0" is not empty for isEmptyOption.
        const Value r = options.value("radius");
        const QString radius =
            isEmptyOption(r) || r.toNumber() == 0 ? QStringLiteral("50") : textOf(r);
        send(request(QStringLiteral("/maps/api/place/search/json"),
                     {{"location", location},
                      {"radius", radius},
                      {"sensor", "false"},
                      {"key", googleApiKey()}}),
             onResult, onError);
        return;
    }
    googleMapsGeocode(
        location,
        [location, onResult, onError](const QString &answer) {
            const QString found = firstLocation(answer);
            if (!found.isEmpty())
                googlePlaces(found, onResult, onError);
            else if (onError)
                onError(QStringLiteral("googlePlaces('") + location
                        + QStringLiteral("'): Google could not resolve location"));
        },
        onError);
}

void Utils::googleMapsPlacesDetails(const QString &reference, const LoadComplete &onResult,
                                    const LoadError &onError)
{
    send(request(QStringLiteral("/maps/api/place/details/json"),
                 {{"reference", reference}, {"sensor", "false"}, {"key", googleApiKey()}}),
         onResult, onError);
}

// Differs from googlePlacesAutocomplete in the type only: geocode here, establishment there. Both
// are held to the Netherlands by the component filter.
void Utils::googleMapsAutocomplete(const QString &input, const LoadComplete &onResult,
                                   const LoadError &onError)
{
    send(request(QStringLiteral("/maps/api/place/autocomplete/json"),
                 {{"input", input},
                  {"types", "geocode"},
                  {"components", "country:nl"},
                  {"sensor", "false"},
                  {"key", googleApiKey()}}),
         onResult, onError);
}

namespace {
QList<std::pair<QString, QString>> establishmentQuery(const QString &input)
{
    return {{"input", input},
            {"types", "establishment"},
            {"components", "country:nl"},
            {"sensor", "false"},
            {"key", Utils::googleApiKey()}};
}
} // namespace

void Utils::googlePlacesAutocomplete(const QString &input, const LoadComplete &onResult,
                                     const LoadError &onError)
{
    send(request(QStringLiteral("/maps/api/place/autocomplete/json"), establishmentQuery(input)),
         onResult, onError);
}

void Utils::googlePlacesAutocompleteOptions(const QString &input, const Record &options,
                                            const LoadComplete &onResult, const LoadError &onError)
{
    // The test is for presence, not for a value: a radius that is present but null or empty stays
    // as it is and is then left out of the query by the loop below. A default set here is seen by
    // that loop, as the record copy shares its contents with options.
    if (!options.has(QStringLiteral("radius")))
        Record(options).set("radius", 100); // into the caller's record
    QList<std::pair<QString, QString>> query = establishmentQuery(input);
    for (const char *name : {"location", "radius"}) {
        const Value v = options.value(QString::fromLatin1(name));
        if (!isEmptyOption(v))
            query.append({QString::fromLatin1(name), textOf(v)});
    }
    send(request(QStringLiteral("/maps/api/place/autocomplete/json"), query), onResult, onError);
}

void Utils::googleMapsGeocode(const QString &address, const LoadComplete &onResult,
                              const LoadError &onError)
{
    QString text = address;
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text[blank] = QLatin1Char('+');
    send(
        request(QStringLiteral("/maps/api/geocode/json"), {{"address", text}, {"sensor", "false"}}),
        onResult, onError);
}

// Works like googlePlacesOptions: a pair is sent at once, while other text is geocoded and the
// first location found comes back into this method as a pair, which then takes the direct branch.
// The lambda holds copies of the location and the callbacks, so it does not depend on the caller's
// variables when the answer arrives.
void Utils::googleMapsReverseGeocode(const QString &location, const LoadComplete &onResult,
                                     const LoadError &onError)
{
    if (isLatLng(location)) {
        send(request(QStringLiteral("/maps/api/geocode/json"),
                     {{"latlng", location}, {"sensor", "false"}}),
             onResult, onError);
        return;
    }
    googleMapsGeocode(
        location,
        [location, onResult, onError](const QString &answer) {
            const QString found = firstLocation(answer);
            if (!found.isEmpty())
                googleMapsReverseGeocode(found, onResult, onError);
            else if (onError)
                onError(QStringLiteral("googleMapsReverseGeocode('") + location
                        + QStringLiteral("'): Google could not resolve location"));
        },
        onError);
}

// In a list the last item is the destination and the ones before it are waypoints in the same
// order: ["A", "B", "C"] ends at C by way of A and B. A list of one has no waypoints, and an empty
// list leaves the destination empty but still sends the request.
void Utils::googleMapsDirections(const QString &origin, const Value &destination,
                                 const LoadComplete &onResult, const LoadError &onError)
{
    QString to;
    QStringList waypoints;
    if (destination.isList()) {
        List list = destination.toList();
        if (list.length() > 0)
            to = textOf(list.removeAt(list.length() - 1));
        if (!list.isEmpty())
            waypoints = textsOf(list);
    } else {
        to = textOf(destination);
    }
    // Built by hand rather than with request, because textsOf has already encoded the waypoints
    // and request would encode their "%" again. Blanks are left in by queryValue, hence the
    // cleanBlanks before sending.
    QString address = googleApiBase() + QStringLiteral("/maps/api/directions/json?origin=")
        + queryValue(origin) + QStringLiteral("&destination=") + queryValue(to);
    if (!waypoints.isEmpty())
        address += QStringLiteral("&waypoints=optimize:false|") + waypoints.join(QLatin1Char('|'));
    address += QStringLiteral("&mode=driving&units=metric&sensor=false");
    send(cleanBlanks(address), onResult, onError);
}

void Utils::googleMapsRouteMatrix(const Value &origins, const Value &destinations,
                                  const LoadComplete &onResult, const LoadError &onError)
{
    const QString address = googleApiBase()
        + QStringLiteral("/maps/api/distancematrix/json?origins=")
        + textsOf(origins).join(QLatin1Char('|')) + QStringLiteral("&destinations=")
        + textsOf(destinations).join(QLatin1Char('|'))
        + QStringLiteral("&mode=driving&units=metric&language=nl-NL&sensor=false");
    send(cleanBlanks(address), onResult, onError);
}

// Reduces the different answer forms to one list: results, else predictions, else routes. An
// answer with a single result gives an empty list and hands that value over through the pointer,
// if one is passed. In all other cases the pointer's target is left untouched, so the caller must
// give it a start value.
List Utils::googleGetResultsFromEvent(const QString &answer, Value *result)
{
    QString error;
    const Value data = Value::fromJsonText(answer.toUtf8(), &error);
    if (!error.isEmpty() || !data.isRecord())
        throw Error(QStringLiteral("The web-mapping answer is no JSON record: %1").arg(error));
    // Any status but OK counts as no results, so an empty list does not tell a refused request
    // from an empty search. To tell them apart, read the status itself, for instance through
    // googleMapsDirectionError.
    if (data["status"].toString() != QLatin1String("OK"))
        return List();
    if (data.has(QStringLiteral("results")))
        return data["results"].isList() ? data["results"].toList() : List();
    if (data.has(QStringLiteral("result"))) {
        if (result)
            *result = data["result"];
        return List();
    }
    for (const char *field : {"predictions", "routes"})
        if (data.has(QString::fromLatin1(field)))
            return data[field].isList() ? data[field].toList() : List();
    return List();
}

// Looks up the Dutch message for the status of an answer. A status outside the table, also OK or a
// missing one, gives "Onbekende fout.", so call this only once the answer is known to have failed.
QString Utils::googleMapsDirectionError(const Value &answer)
{
    static const QHash<QString, QString> messages{
        {QStringLiteral("NOT_FOUND"), QStringLiteral("Locatie(s) niet gevonden.")},
        {QStringLiteral("ZERO_RESULTS"), QStringLiteral("Geen route gevonden.")},
        {QStringLiteral("MAX_WAYPOINTS_EXCEEDED"), QStringLiteral("Teveel punten in route.")},
        {QStringLiteral("INVALID_REQUEST"), QStringLiteral("Fout in gebruik.")},
        {QStringLiteral("OVER_QUERY_LIMIT"), QStringLiteral("Over maximum gebruik.")},
        {QStringLiteral("REQUEST_DENIED"), QStringLiteral("Gebruik geweigerd.")},
    };
    return messages.value(textOf(answer["status"]), QStringLiteral("Onbekende fout."));
}

// Indexes address components by their first type, and some of them also under an alias: a
// component with types ["locality", "political"] is stored under "locality" and "city". The values
// are the whole components, not their names. The first component of a type wins, later ones are
// skipped, and an alias never replaces an entry already there.
Record Utils::googleGetAddressParts(const Value &components)
{
    static const QHash<QString, QString> aliases{
        {QStringLiteral("route"), QStringLiteral("street_name")},
        {QStringLiteral("administrative_area_level_1"), QStringLiteral("province")},
        {QStringLiteral("administrative_area_level_2"), QStringLiteral("municipality")},
        {QStringLiteral("locality"), QStringLiteral("city")},
        {QStringLiteral("sublocality"), QStringLiteral("district")},
    };
    Record parts;
    for (const Value &component : itemsOf(components)) {
        const QString type = textOf(component["types"].at(0));
        if (type.isEmpty() || parts.has(type))
            continue;
        parts.set(type, component);
        const QString alias = aliases.value(type);
        if (!alias.isEmpty() && !parts.has(alias))
            parts.set(alias, component);
    }
    return parts;
}

// The returned reference stays valid while the program runs, as the table is static. Labels are
// UTF-8 bytes ("café"), so read them with QString::fromUtf8, as googlePlacesType does; the keys
// are plain ASCII.
const QList<std::pair<const char *, const char *>> &Utils::googlePlacesTypes()
{
    static const QList<std::pair<const char *, const char *>> table{
        {"accounting", "boekhoudkundige"},
        {"airport", "luchthaven"},
        {"amusement_park", "pretpark"},
        {"aquarium", "aquarium"},
        {"art_gallery", "kunstgalerie"},
        {"atm", "geldautomaat"},
        {"bakery", "bakkerij"},
        {"bank", "bank"},
        {"bar", "bar"},
        {"beauty_salon", "schoonheidssalon"},
        {"bicycle_store", "fietsenwinkel"},
        {"book_store", "boekhandel"},
        {"bowling_alley", "kegelbaan"},
        {"bus_station", "busstation"},
        {"cafe", "café"},
        {"campground", "camping"},
        {"car_dealer", "autohandelaar"},
        {"car_rental", "autoverhuur"},
        {"car_repair", "garage"},
        {"car_wash", "wasstraat"},
        {"casino", "casino"},
        {"cemetery", "begraafplaats"},
        {"church", "kerk"},
        {"city_hall", "stadhuis"},
        {"clothing_store", "kledingwinkel"},
        {"convenience_store", "supermarkt"},
        {"courthouse", "gerechtsgebouw"},
        {"dentist", "tandarts"},
        {"department_store", "warenhuis"},
        {"doctor", "dokter"},
        {"electrician", "elektricien"},
        {"electronics_store", "elektronica winkel"},
        {"embassy", "ambassade"},
        {"establishment", "bedrijf"},
        {"finance", "financieren"},
        {"fire_station", "brandweerkazerne"},
        {"florist", "bloemist"},
        {"food", "voedsel"},
        {"funeral_home", "begrafenisondernemer"},
        {"furniture_store", "meubelmagazijn"},
        {"gas_station", "tankstation"},
        {"general_contractor", "algemene aannemer"},
        {"grocery_or_supermarket", "kruidenier of supermarkt"},
        {"gym", "gym"},
        {"hair_care", "haarverzorging"},
        {"hardware_store", "bouwmarkt"},
        {"health", "gezondheid"},
        {"hindu_temple", "hindoe tempel"},
        {"home_goods_store", "thuis goederen winkel"},
        {"hospital", "ziekenhuis"},
        {"insurance_agency", "verzekering agentschap"},
        {"jewelry_store", "juwelier"},
        {"laundry", "was"},
        {"lawyer", "advocaat"},
        {"library", "bibliotheek"},
        {"liquor_store", "slijterij"},
        {"local_government_office", "lokale overheid"},
        {"locksmith", "slotenmaker"},
        {"lodging", "logies"},
        {"meal_delivery", "maaltijd levering"},
        {"meal_takeaway", "afhaal maaltijden"},
        {"mosque", "moskee"},
        {"movie_rental", "filmverhuur"},
        {"movie_theater", "bioscoop"},
        {"moving_company", "verhuisbedrijf"},
        {"museum", "museum"},
        {"night_club", "nachtclub"},
        {"painter", "schilder"},
        {"park", "park"},
        {"parking", "parkeren"},
        {"pet_store", "dierenwinkel"},
        {"pharmacy", "apotheek"},
        {"physiotherapist", "fysiotherapeut"},
        {"place_of_worship", "bedehuis"},
        {"plumber", "loodgieter"},
        {"police", "politie"},
        {"post_office", "postkantoor"},
        {"real_estate_agency", "makelaar"},
        {"restaurant", "restaurant"},
        {"roofing_contractor", "dakdekker"},
        {"rv_park", "camper park"},
        {"school", "school"},
        {"shoe_store", "schoenenwinkel"},
        {"shopping_mall", "winkelcentrum"},
        {"spa", "spa"},
        {"stadium", "stadion"},
        {"storage", "opslagruimte"},
        {"store", "winkel"},
        {"subway_station", "metrostation"},
        {"synagogue", "synagoge"},
        {"taxi_stand", "taxistandplaats"},
        {"train_station", "station"},
        {"travel_agency", "reisbureau"},
        {"university", "universiteit"},
        {"veterinary_care", "veterinaire zorg"},
        {"zoo", "dierentuin"},
    };
    return table;
}

// The order of types decides, not that of the table: the first type with a label wins, so ["cafe",
// "food", "establishment"] gives "café". With no known type, or an empty list, the result is
// "onbekend".
QString Utils::googlePlacesType(const Value &types)
{
    const QList<Value> list = types.isList() ? types.toList().items() : QList<Value>{types};
    for (const Value &type : list) {
        const QString key = textOf(type);
        for (const auto &[name, label] : googlePlacesTypes())
            if (key == QLatin1String(name))
                return QString::fromUtf8(label);
    }
    return QStringLiteral("onbekend");
}
