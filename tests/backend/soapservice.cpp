// A small SOAP 1.1 service beside the AMF endpoints, for the dispatcher's SOAP transport: the
// WSDL at /soap/echo.wsdl (one document/literal operation "echo" with the parts text and count,
// its address /soap/echo) and the endpoint itself. echo answers {text, count}; the text "fout"
// gives a SOAP fault, as does an operation the WSDL does not define.

#include "kelvoranbackend.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace {

// Has to equal the target namespace in the WSDL text below, which spells it out itself. A client
// that reads the answer by its schema would not recognise the elements under another name.
const char *const EchoNs = "urn:kelvoran:echo";

// The port is not known in advance, so the service address holds a {{BASE}} mark that is filled in
// when the document is fetched. What replaces it must end in a slash, as soap/echo follows
// directly. The shape of echoResponse, with text and count inside a return element, is built by
// hand in the POST route, so the two must change together.
const char *const Wsdl = R"(<?xml version="1.0" encoding="UTF-8"?>
<definitions name="Echo" targetNamespace="urn:kelvoran:echo"
    xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:tns="urn:kelvoran:echo" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <types>
    <xsd:schema targetNamespace="urn:kelvoran:echo" elementFormDefault="qualified">
      <xsd:element name="echo">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="text" type="xsd:string"/>
          <xsd:element name="count" type="xsd:int"/>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
      <xsd:element name="echoResponse">
        <xsd:complexType><xsd:sequence>
          <xsd:element name="return">
            <xsd:complexType><xsd:sequence>
              <xsd:element name="text" type="xsd:string"/>
              <xsd:element name="count" type="xsd:int"/>
            </xsd:sequence></xsd:complexType>
          </xsd:element>
        </xsd:sequence></xsd:complexType>
      </xsd:element>
    </xsd:schema>
  </types>
  <message name="echoRequest"><part name="parameters" element="tns:echo"/></message>
  <message name="echoResponse"><part name="parameters" element="tns:echoResponse"/></message>
  <portType name="EchoPort">
    <operation name="echo"><input message="tns:echoRequest"/><output message="tns:echoResponse"/></operation>
  </portType>
  <binding name="EchoBinding" type="tns:EchoPort">
    <soap:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="echo">
      <soap:operation soapAction="urn:kelvoran:echo#echo"/>
      <input><soap:body use="literal"/></input><output><soap:body use="literal"/></output>
    </operation>
  </binding>
  <service name="EchoService">
    <port name="EchoPort" binding="tns:EchoBinding"><soap:address location="{{BASE}}soap/echo"/></port>
  </service>
</definitions>
)";

// Turns &, <, > and the double quote into entities that XML knows too: a<b becomes a&lt;b. Without
// it, text sent by a client could break the structure of the answer.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The body goes in unchanged, so it must be well-formed and its texts escaped already. It is
// joined with + and not with `arg`, so a %1 in an echoed text stays as it is. The soap prefix
// declared here also serves the elements that `soapFault` writes.
QByteArray envelope(const QString &body)
{
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                "<soap:Body>")
            + body + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toUtf8();
}

// Callers pass plain text, which is escaped here; escaping it beforehand would show the entities
// to the reader. The code needs the soap: prefix, which gets its meaning from the surrounding
// envelope. All three values go through one `arg` call, so a %2 inside the first is not filled in
// by the next. An empty reason leaves an empty reden element.
QByteArray soapFault(const QString &code, const QString &string, const QString &reason)
{
    return envelope(
        QStringLiteral("<soap:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring>"
                       "<detail><reden>%3</reden></detail></soap:Fault>")
            .arg(escaped(code), escaped(string), escaped(reason)));
}

// The operation element of the body and its children's texts; false when the request is no
// readable envelope.
bool readRequest(const QByteArray &xml, QString *operation, Record *parts)
{
    // Compares local names, so it does not matter which namespace prefix a client chose. Both
    // results are filled while reading and may be half filled when the answer is false.
    QXmlStreamReader reader(xml);
    // Depth counts the open elements: Envelope is 1, Body 2, the operation 3 and its parts 4. The
    // body depth stays -1 until Body is met, so nothing in a Header is taken for an operation.
    int depth = 0, bodyDepth = -1;
    QString part;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // SOAP 1.1 does not allow a document type declaration in a message, so reading stops
        // there, before any entity it declares could be used.
        if (token == QXmlStreamReader::DTD)
            return false;
        if (token == QXmlStreamReader::StartElement) {
            // Raised before the comparisons, and lowered after them at an end element, so both
            // branches see the depth of the element itself.
            ++depth;
            if (reader.name() == QLatin1String("Body"))
                bodyDepth = depth;
            else if (bodyDepth > 0 && depth == bodyDepth + 1)
                *operation = reader.name().toString();
            else if (bodyDepth > 0 && depth == bodyDepth + 2)
                part = reader.name().toString();
        } else if (token == QXmlStreamReader::Characters && !part.isEmpty()) {
            // One text may arrive in several pieces, for instance around a CDATA section, so each
            // piece is added to what is there. An element without any text gives no piece and is
            // absent from `parts`.
            parts->set(part,
                       (parts->has(part) ? parts->value(part).toString() : QString())
                           + reader.text().toString());
        } else if (token == QXmlStreamReader::EndElement) {
            // Closing the part stops the line breaks and spaces between two parts from being added
            // to the first one.
            if (depth == bodyDepth + 2)
                part.clear();
            --depth;
        }
    }
    // The loop also ends on an error, so the end alone does not mean success. A well-formed
    // document without an operation in a Body is refused as well.
    return !reader.hasError() && !operation->isEmpty();
}

} // namespace

// Needs `m_server` to exist. The handlers keep `this` and use its logs and scripted errors, so the
// object must live as long as the server answers.
void KelvoranBackend::routeSoap()
{
    m_server->route(
        QStringLiteral("/soap/echo.wsdl"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            // Drops the oldest entry once the log is full, which keeps its size bounded. The query
            // is noted before the scripted error is looked at, so a fetch that fails on purpose is
            // counted too.
            if (m_wsdlFetches.size() >= MaxCalls)
                m_wsdlFetches.removeFirst();
            m_wsdlFetches.append(request.url().query());
            // The scripted errors are stored under the path without its leading slash, and the
            // stored number is sent as the status.
            if (m_fileErrors.contains(QStringLiteral("soap/echo.wsdl")))
                return QHttpServerResponse("text/plain", "Niet beschikbaar",
                                           QHttpServerResponse::StatusCode(m_fileErrors.value(
                                               QStringLiteral("soap/echo.wsdl"))));
            return QHttpServerResponse("text/xml; charset=utf-8", substitute(Wsdl).toUtf8());
        });
    m_server->route(
        QStringLiteral("/soap/echo"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            QString operation;
            Record parts;
            // The result is kept for later instead of returning at once, so an unreadable request
            // also gets into the log.
            const bool readable = readRequest(request.body(), &operation, &parts);
            // Kept for read-back while small; larger parts as an empty record, marked cut.
            const qsizetype size = walkCost(parts, MaxLoggedCallBytes);
            // A negative size means the parts exceeded the limit; the entry then counts for the
            // cost of one empty value. The header and the operation name are cut to 256, so they
            // cannot make an entry large either.
            m_soapRequests.append(
                Record{{"soapAction", QString::fromUtf8(request.value("SOAPAction").left(256))},
                       {"operation", operation.left(256)},
                       {"parts", size < 0 ? Record() : parts},
                       {"cut", size < 0}},
                size < 0 ? WalkValueCost : size);
            // SOAP 1.1 over HTTP sends a fault with status 500, also when the client is to blame;
            // the fault code tells the two apart.
            const auto fault = [](const QByteArray &body) {
                return QHttpServerResponse("text/xml; charset=utf-8", body,
                                           QHttpServerResponse::StatusCode::InternalServerError);
            };
            // Comes first, because the operation and the parts mean nothing after a failed read.
            if (!readable)
                return fault(soapFault(QStringLiteral("soap:Client"),
                                       QStringLiteral("Geen SOAP-envelop"), QString()));
            if (operation != QLatin1String("echo"))
                return fault(soapFault(QStringLiteral("soap:Client"),
                                       QStringLiteral("Onbekende operatie"), operation));
            const QString text = parts.value("text").toString();
            // Checked once the request is known to be in order, so this fault carries soap:Server
            // while the two above carry soap:Client.
            if (text == QLatin1String("fout"))
                return fault(soapFault(QStringLiteral("soap:Server"),
                                       QStringLiteral("Ongeldige tekst"), text));
            // The namespace on echoResponse is inherited by its children, as the qualified schema
            // asks. The count goes back as the text that came in and is not read as a number, so
            // 007 stays 007.
            return QHttpServerResponse(
                "text/xml; charset=utf-8",
                envelope(QStringLiteral(
                             "<echoResponse xmlns=\"%1\"><return><text>%2</text><count>%3</count>"
                             "</return></echoResponse>")
                             .arg(QLatin1String(EchoNs), escaped(text),
                                  escaped(parts.value("count").toString()))));
        });
}
