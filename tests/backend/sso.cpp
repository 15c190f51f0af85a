// The organisations' sign-on pages and the servers' logos.
//
// GET  /sso/login?auth=<code>   a sign-on page per organisation (the `url` of its record)
// POST /sso/login               the form: user name, password, auth; a sample user's credentials
//                               redirect (302) to /sso/return?ticket=SSO-<token>, a token that
//                               loginWithTicket accepts once; wrong ones show the page again
// GET  /sso/return              the page behind the ticket, which a sign-on view never loads;
//                               ssoPageLoads("return") counts the loads
// GET  /images/<server>.png     a logo per server of servers.xml

#include "kelvoranbackend.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

namespace {

// The double quote matters as well here, since the auth code is written into an attribute of the
// form.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Used for the first visit and again after a failed attempt, with another message. The auth code
// travels along in a hidden field, because the POST handler has nothing else to tell it which
// organisation the form belongs to. The field names auth, user and password are the ones that
// handler reads.
QByteArray signOnPage(const QString &organisation, const QString &auth, const QString &message)
{
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"nl\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>Aanmelden - %1</title></head><body style=\"font-family: sans-serif; margin: "
               "24px\">"
               "<h1 style=\"font-size: 20px\">%1</h1><p>%3</p>"
               "<form id=\"signon\" method=\"post\" action=\"/sso/login\">"
               "<input type=\"hidden\" name=\"auth\" value=\"%2\">"
               "<p><label>Gebruikersnaam<br><input id=\"user\" name=\"user\" "
               "autocomplete=\"username\"></label></p>"
               "<p><label>Wachtwoord<br><input id=\"password\" name=\"password\" "
               "type=\"password\"></label></p>"
               "<p><button id=\"send\" type=\"submit\">Aanmelden</button></p></form></body></html>")
        .arg(escaped(organisation), escaped(auth), escaped(message))
        .toUtf8();
}

// Gives the pages here one content type, so the charset in the header agrees with the UTF-8 that
// `signOnPage` produces.
QHttpServerResponse
html(const QByteArray &body,
     QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok)
{
    return QHttpServerResponse("text/html; charset=utf-8", body, status);
}

QByteArray logo(const QString &title, const QColor &colour)
{
    // A new QImage holds undefined memory, so it is filled with transparency before anything is
    // drawn.
    QImage image(404, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A flame in a round badge, then the service's name.
    p.setBrush(colour);
    // Without a pen the badge and the flame get no outline, only their fill.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(6, 6, 68, 68));
    QPainterPath flame;
    // The five curves follow on from each other and the last one ends at the starting point (40,
    // 16), so the shape is closed. It lies within the badge, whose centre is (40, 40) and whose
    // radius is 34.
    flame.moveTo(40, 16);
    flame.cubicTo(58, 34, 56, 50, 54, 56);
    flame.cubicTo(50, 66, 30, 66, 26, 56);
    flame.cubicTo(22, 46, 30, 40, 34, 30);
    flame.cubicTo(36, 40, 40, 42, 42, 40);
    flame.cubicTo(44, 32, 42, 24, 40, 16);
    p.setBrush(QColor(0xFF, 0xD2, 0x4A));
    p.drawPath(flame);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the shapes, so a colour must be set
    // again before the first text.
    p.setPen(QColor(0x1F, 0x2A, 0x33));
    // Both text boxes run to the right edge of the image: 88 + 316 and 90 + 314 are both 404. The
    // name sits on the bottom of its box and the title starts at the top of the next, at 48, so
    // the lines join up whatever their height.
    p.drawText(QRectF(88, 0, 316, 48), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Kelvoran"));
    font.setPixelSize(20);
    font.setBold(false);
    // The painter holds its own copy of the font, so the new size has no effect until it is set
    // again.
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(90, 48, 314, 30), Qt::AlignLeft | Qt::AlignTop, title);
    // Drawing must be finished before the image is read for saving.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which therefore holds the whole PNG when `save`
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Counts rows of the table that `routeSignOn` creates, so that has to run first. The routes write
// "login" and "return"; another name counts 0.
int KelvoranBackend::ssoPageLoads(const QString &page) const
{
    const QList<Record> rows =
        query(QStringLiteral("SELECT COUNT(*) AS n FROM sso_page_loads WHERE page = ?"), {page});
    return rows.isEmpty() ? 0 : rows[0].value("n").toInt();
}

void KelvoranBackend::routeSignOn()
{
    // Created before the routes, whose handlers insert into it. An existing table keeps its rows,
    // so counts go on in a database that is used again.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS sso_page_loads (page TEXT)"));
    // Finds the organisation whose address ends in the code: the pattern is open at the front
    // only, so abc fits an address ending in auth=abc but not one ending in auth=abcd. With
    // several hits the lowest id wins, and no hit gives an empty name. The handlers copy this
    // lambda, as the local variable is gone when a request arrives.
    auto organisation = [this](const QString &auth) {
        const QString needle = QStringLiteral("%auth=") + auth;
        const QList<Record> rows = query(
            QStringLiteral("SELECT name FROM organisaties WHERE url LIKE ? ORDER BY id"), {needle});
        return rows.isEmpty() ? QString() : rows[0].value("name").toString();
    };
    m_server->route(
        QStringLiteral("/sso/login"), QHttpServerRequest::Method::Get,
        [this, organisation](const QHttpServerRequest &request) {
            const QString auth = QUrlQuery(request.url()).queryItemValue(QStringLiteral("auth"));
            const QString name = organisation(auth);
            if (name.isEmpty())
                return html("<p>Onbekende organisatie</p>",
                            QHttpServerResponse::StatusCode::NotFound);
            // Placed after the check, so an unknown organisation is not counted. The page shown
            // again after a wrong password comes from the POST route and is not counted either.
            exec(QStringLiteral("INSERT INTO sso_page_loads VALUES ('login')"));
            return html(signOnPage(
                name, auth, QStringLiteral("Meld u aan met uw account van de organisatie.")));
        });
    m_server->route(
        QStringLiteral("/sso/login"), QHttpServerRequest::Method::Post,
        [this, organisation](const QHttpServerRequest &request) {
            // A form sends a space as + and a real plus as %2B, and QUrlQuery leaves + alone. The
            // replacement must come before the decoding: a+b%2Bc then reads as "a b+c", while
            // afterwards the real plus would be lost too.
            const QUrlQuery form(QString::fromUtf8(request.body()).replace(u'+', u' '));
            // Full decoding is needed because the password is compared exactly; the default form
            // leaves some percent codes in place.
            const auto field = [&form](const char *name) {
                return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
            };
            const QString auth = field("auth"), user = field("user"), password = field("password");
            const QString name = organisation(auth);
            if (name.isEmpty())
                return html("<p>Onbekende organisatie</p>",
                            QHttpServerResponse::StatusCode::NotFound);
            const QList<Record> users =
                query(QStringLiteral("SELECT salt, password_hash FROM users WHERE user_name = ?"),
                      {user});
            // The stored value is the lower-case hex SHA-256 of salt, colon and password. The test
            // for an empty list comes first and keeps `users[0]` from being read for an unknown
            // name, which then gets the same page as a wrong password.
            const bool valid = !users.isEmpty()
                && QCryptographicHash::hash(
                       (users[0].value("salt").toString() + u':' + password).toUtf8(),
                       QCryptographicHash::Sha256)
                        .toHex()
                    == users[0].value("password_hash").toString().toLatin1();
            // The page carries the auth code again, so the next attempt still knows its
            // organisation.
            if (!valid)
                return html(
                    signOnPage(name, auth, QStringLiteral("Gebruikersnaam of wachtwoord onjuist.")),
                    QHttpServerResponse::StatusCode::Unauthorized);
            // A ticket is made only once the password has been accepted, one for each successful
            // form.
            const QString ticket = issueSsoTicket(user);
            // The ticket reaches the client in the Location header, so a sign-on view can pick it
            // up from the redirect without opening the page behind it.
            QHttpServerResponse response("text/html; charset=utf-8",
                                         QByteArray("<p>Doorsturen...</p>"),
                                         QHttpServerResponse::StatusCode::Found);
            response.addHeader(
                "Location",
                (baseUrl().toString() + QStringLiteral("sso/return?ticket=") + ticket).toUtf8());
            return response;
        });
    // Each load leaves a row, so a count above zero tells a test that the redirect was followed
    // instead of being caught.
    m_server->route(QStringLiteral("/sso/return"), QHttpServerRequest::Method::Get, [this] {
        exec(QStringLiteral("INSERT INTO sso_page_loads VALUES ('return')"));
        return html("<p>Aangemeld.</p>");
    });
    // The part after /images/ arrives as `name` and must match exactly. The logo is drawn anew for
    // each request and needs nothing from the back-end, so the handler does not capture it.
    m_server->route(
        QStringLiteral("/images/<arg>"), QHttpServerRequest::Method::Get, [](const QString &name) {
            if (name == QLatin1String("oefen.png"))
                return QHttpServerResponse(
                    "image/png", logo(QStringLiteral("Oefenomgeving"), QColor(0xC6, 0x28, 0x28)));
            if (name == QLatin1String("acceptatie.png"))
                return QHttpServerResponse(
                    "image/png", logo(QStringLiteral("Acceptatie"), QColor(0x1B, 0x95, 0xD9)));
            return QHttpServerResponse("text/plain", "Niet gevonden",
                                       QHttpServerResponse::StatusCode::NotFound);
        });
}
