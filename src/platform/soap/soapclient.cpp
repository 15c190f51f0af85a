/*
 * Turns a WSDL into a table of operations, posts calls as SOAP envelopes and turns the replies
 * into values or faults. loadWsdl fetches the text, and readWsdl fills the operation table, the
 * namespace and, when none is set yet, the endpoint, all of which sending relies on. A call made
 * while the first WSDL is still loading is queued, and is sent or failed when that load ends.
 * Replies pass through readAnswer and come back as a result or fault signal that carries the
 * original call.
 */
#include "soapclient.h"

#include "runtime/guard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

constexpr auto kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr auto kWsdlSoapNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr auto kSchemaNs = "http://www.w3.org/2001/XMLSchema";
// Limits the nesting of answers, arguments and WSDLs. readElement and writeValue recurse once per
// level, so without a limit deep input could exhaust the stack.
constexpr int kMaxDepth = 128;

// The WSDL tables are keyed by bare names, so a reference such as "tns:GetOrder" has to become
// "GetOrder" before it is looked up. A name without a colon comes back unchanged.
QString localPart(const QString &qname)
{
    const qsizetype colon = qname.indexOf(u':');
    return colon < 0 ? qname : qname.mid(colon + 1);
}

// An element of an answer as a value: text when it holds only text, else a record of its
// children, a repeated name gathering into a list.
Value readElement(QXmlStreamReader &reader, int depth)
{
    if (depth > kMaxDepth) {
        // The raised error makes atEnd() true, which ends the loop of each enclosing call as well;
        // readAnswer then finds the error and drops the partial value.
        reader.raiseError(QStringLiteral("answer nested too deeply"));
        return Value();
    }
    Record record;
    QString text;
    bool hasChildren = false;
    // Read before the loop, since the attributes belong to the current start tag and are gone
    // after the next readNext().
    const bool nil =
        reader.attributes().value(QLatin1String("http://www.w3.org/2001/XMLSchema-instance"),
                                  QLatin1String("nil"))
        == QLatin1String("true");
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            hasChildren = true;
            const QString key = reader.name().toString();
            // The nested call reads up to and including the child's end tag, so an EndElement seen
            // by this loop is the element's own.
            const Value v = readElement(reader, depth + 1);
            if (record.has(key)) {
                // readElement never returns a list itself, so a list under this key can only come
                // from earlier repeats. With <b>1</b><b>2</b> the first is stored as "1" and the
                // second turns the entry into a list of "1" and "2".
                const Value existing = record.value(key);
                if (existing.isList())
                    existing.toList().append(v);
                else
                    record.set(key, List{existing, v});
            } else {
                record.set(key, v);
            }
        } else if (token == QXmlStreamReader::Characters) {
            // Text can arrive in several pieces, so it is gathered. The white space between child
            // elements lands here too and is dropped when the element turns out to have children.
            text += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        }
    }
    if (nil)
        return Value::null();
    if (hasChildren)
        return record;
    // An element with neither text nor children gives an empty string; null is kept for xsi:nil.
    return text;
}

// Writes one element and recurses for what it holds: a record gives a child per key, a list gives
// children named "item", so a list 1, 2 under "ids" becomes
// <ids><item>1</item><item>2</item></ids>.
void writeValue(QXmlStreamWriter &w, const QString &name, const Value &value, int depth)
{
    w.writeStartElement(name);
    // The start tag is already written, so it is closed here to keep the tags paired; what lies
    // deeper is not sent.
    if (depth > kMaxDepth) {
        w.writeEndElement();
        return;
    }
    if (value.isRecord()) {
        const Record r = value.toRecord();
        for (const QString &key : r.keys())
            writeValue(w, key, r.value(key), depth + 1);
    } else if (value.isList()) {
        for (const Value &item : value.toList().items())
            writeValue(w, QStringLiteral("item"), item, depth + 1);
    } else if (value.isNull()) {
        // Null is marked as nil, while an undefined value leaves a plain empty element, so the
        // receiver can tell the two apart.
        w.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                         QStringLiteral("nil"), QStringLiteral("true"));
    } else if (!value.isUndefined()) {
        // Dates go out in UTC, so 12:00 at offset +02:00 is written as 10:00:00Z.
        w.writeCharacters(value.isDate() ? value.toDate().toUTC().toString(Qt::ISODate)
                                         : value.toString());
    }
    w.writeEndElement();
}

} // namespace

SoapClient::SoapClient(QObject *parent) : QObject(parent) {}

// Makes a manager on first need, owned by this client, unless one was set from outside. One set
// from outside is never deleted here and must outlive its use.
QNetworkAccessManager *SoapClient::manager()
{
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    return m_manager;
}

void SoapClient::loadWsdl(const QUrl &url)
{
    m_loading = true;
    QNetworkRequest request(url);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = manager()->get(request);
    connect(reply, &QNetworkReply::finished, this, guarded([this, reply, url] {
                reply->deleteLater();
                // Cleared before anything is signalled, so a handler that calls again is not
                // queued behind a load that has already ended.
                m_loading = false;
                // The status is 0 when the reply carries no HTTP status, as with a file or
                // resource URL; such a reply is judged by its network error alone.
                const int status =
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                QString error;
                if (reply->error() != QNetworkReply::NoError)
                    error = reply->errorString();
                else if (status != 0 && (status < 200 || status > 299))
                    error = QStringLiteral("HTTP %1").arg(status);
                // The text is parsed only when the transfer succeeded, so a network or HTTP error
                // is not hidden by a parse error.
                if (error.isEmpty() && !readWsdl(reply->readAll(), &error))
                    error = QStringLiteral("WSDL %1: %2").arg(url.toString(), error);
                if (!error.isEmpty()) {
                    failAll(SoapFault{QStringLiteral("Client.WSDL.Failed"), error, url.toString()});
                    return;
                }
                // Signalled before the queue is sent, so a handler can still call setEndpoint()
                // for the waiting calls. A call made in that handler is posted ahead of them.
                emit wsdlLoaded();
                // The queue is emptied before it is walked, so the list stays unchanged whatever
                // happens during the sends.
                const QList<Call> waiting = std::exchange(m_waiting, {});
                for (const Call &c : waiting)
                    send(c);
            }));
}

// Gathers names and references into local tables in one pass, then joins them per operation. The
// joining waits for the end of the text, so messages, schema elements and port types may come in
// any order. The members change only after the checks have passed; a failed read keeps the
// operations of an earlier one.
bool SoapClient::readWsdl(const QByteArray &xml, QString *error)
{
    QXmlStreamReader reader(xml);
    QHash<QString, QStringList> messageParts; // message name -> part names
    QHash<QString, QString> messageElement;   // message name -> element of its single part
    QHash<QString, QString> inputMessage;     // operation -> input message
    QHash<QString, QString> actions;          // operation -> SOAP action
    QHash<QString, bool> rpc;
    QHash<QString, QStringList> elementChildren; // schema element -> its child elements
    QStringList elementStack;                    // the schema elements being read
    QString currentMessage, currentOperation, section, address, ns, bindingStyle;
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // An error is raised, not just the loop left, so that the check after the loop refuses
            // the whole text.
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > kMaxDepth) {
                reader.raiseError(QStringLiteral("WSDL nested too deeply"));
                break;
            }
            const QStringView n = reader.name();
            const auto attr = [&](const char *a) {
                return reader.attributes().value(QLatin1String(a)).toString();
            };
            if (n == QLatin1String("element")
                && reader.namespaceUri() == QLatin1String(kSchemaNs)) {
                // A document-style operation's parts are the children of its wrapper element.
                if (elementStack.size() == 1)
                    elementChildren[elementStack.first()].append(attr("name"));
                // Each schema element is pushed, even without a name, because each end tag pops
                // one. For GetOrder holding id, GetOrder is pushed on an empty stack, and id, met
                // at size 1, is listed as its child; an element inside id meets size 2 and is not
                // listed.
                elementStack.append(attr("name"));
            } else if (depth == 1 && n == QLatin1String("definitions")) {
                ns = attr("targetNamespace");
            } else if (n == QLatin1String("message")) {
                currentMessage = attr("name");
            } else if (n == QLatin1String("part") && !currentMessage.isEmpty()) {
                messageParts[currentMessage].append(attr("name"));
                if (!attr("element").isEmpty())
                    messageElement[currentMessage] = localPart(attr("element"));
            } else if (n == QLatin1String("portType") || n == QLatin1String("binding")) {
                section = n.toString();
            } else if (n == QLatin1String("operation")
                       && reader.namespaceUri() != QLatin1String(kWsdlSoapNs)) {
                // The same name occurs under the port type and under the binding. It links the
                // input message found in the first with the SOAP action found in the second.
                currentOperation = attr("name");
            } else if (n == QLatin1String("input") && section == QLatin1String("portType")
                       && !currentOperation.isEmpty()) {
                // Only the port type's input names a message; the input elements inside a binding
                // are passed over by the section test.
                inputMessage[currentOperation] = localPart(attr("message"));
            } else if (n == QLatin1String("binding")
                       && reader.namespaceUri() == QLatin1String(kWsdlSoapNs)) {
                bindingStyle = attr("style");
            } else if (n == QLatin1String("operation")
                       && reader.namespaceUri() == QLatin1String(kWsdlSoapNs)) {
                actions[currentOperation] = attr("soapAction");
                const QString style = attr("style").isEmpty() ? bindingStyle : attr("style");
                rpc[currentOperation] = style == QLatin1String("rpc");
            } else if (n == QLatin1String("address")
                       && reader.namespaceUri() == QLatin1String(kWsdlSoapNs)) {
                address = attr("location");
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (reader.name() == QLatin1String("element")
                && reader.namespaceUri() == QLatin1String(kSchemaNs) && !elementStack.isEmpty())
                elementStack.removeLast();
            // Without this, a "part" element outside a message would be added to the last message
            // read.
            if (reader.name() == QLatin1String("message"))
                currentMessage.clear();
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    if (inputMessage.isEmpty()) {
        if (error)
            *error = QStringLiteral("no operations");
        return false;
    }
    m_namespace = ns;
    m_operations.clear();
    for (auto it = inputMessage.cbegin(); it != inputMessage.cend(); ++it) {
        SoapOperation op;
        op.name = it.key();
        op.soapAction = actions.value(it.key());
        op.rpc = rpc.value(it.key());
        // Without a part that refers to a schema element, the operation's own name serves as the
        // wrapper.
        op.inputElement = messageElement.value(it.value(), op.name);
        op.inputParts = messageParts.value(it.value());
        // For a document-style message whose single part "parameters" refers to GetOrder with
        // children id and lang, the parts become id and lang, so positional arguments fill those.
        // A wrapper with no recorded children keeps the message's part names.
        if (!op.rpc && messageElement.contains(it.value())
            && elementChildren.contains(op.inputElement))
            op.inputParts = elementChildren.value(op.inputElement);
        m_operations.insert(op.name, op);
    }
    // An endpoint already set wins over the WSDL's address, whether it came from setEndpoint() or
    // from an earlier WSDL.
    if (!address.isEmpty() && m_endpoint.isEmpty())
        m_endpoint = QUrl(address);
    m_loaded = true;
    return true;
}

QByteArray SoapClient::envelope(const SoapOperation &op, const Value &arguments) const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(QLatin1String(kEnvelopeNs), QStringLiteral("soapenv"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                     QStringLiteral("xsi"));
    w.writeStartElement(QLatin1String(kEnvelopeNs), QStringLiteral("Envelope"));
    w.writeStartElement(QLatin1String(kEnvelopeNs), QStringLiteral("Body"));
    // Body's start tag is still open, so the default namespace is declared there. The argument
    // elements, which writeValue names without a prefix, fall under it.
    w.writeDefaultNamespace(m_namespace);
    w.writeStartElement(m_namespace, op.rpc ? op.name : op.inputElement);
    // Positional arguments fill the parts in order; a single record names its parts itself.
    if (arguments.isList()) {
        // With parts id and lang, a list of three values is written as id, lang and arg2: a
        // position beyond the known parts gets a numbered name. Arguments that are neither list
        // nor record leave the wrapper empty.
        const QList<Value> items = arguments.toList().items();
        for (int i = 0; i < items.size(); ++i)
            writeValue(w, op.inputParts.value(i, QStringLiteral("arg%1").arg(i)), items.at(i), 0);
    } else if (arguments.isRecord()) {
        const Record r = arguments.toRecord();
        for (const QString &key : r.keys())
            writeValue(w, key, r.value(key), 0);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Takes the first element inside Body as the answer and stops there. Both pointers must be valid,
// as they are written without a check; fault is filled only when isFault ends up true.
Value SoapClient::readAnswer(const QByteArray &xml, SoapFault *fault, bool *isFault)
{
    *isFault = false;
    QXmlStreamReader reader(xml);
    bool inBody = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("Body")) {
            inBody = true;
            continue;
        }
        // Header entries come before Body and are skipped here, so they are not taken for the
        // answer.
        if (!inBody)
            continue;
        const Value answer = readElement(reader, 0);
        // Checked before the value is used: for a text that breaks off, readElement returns what
        // it had gathered so far.
        if (reader.hasError())
            break;
        // readElement leaves the reader on the end tag of the element it read, so the name is
        // still that of the answer element.
        if (reader.name() == QLatin1String("Fault")) {
            *isFault = true;
            fault->code = answer["faultcode"].toString();
            fault->string = answer["faultstring"].toString();
            const Value detail = answer["detail"];
            fault->detail =
                detail.isRecord() ? QString::fromUtf8(detail.toJsonText()) : detail.toString();
            // A fault without a detail element reports an empty detail, not the text form of an
            // undefined value.
            if (detail.isUndefined())
                fault->detail.clear();
            return Value();
        }
        // The response wrapper: its one part is the result, several parts a record.
        if (answer.isRecord() && answer.toRecord().size() == 1)
            return answer.toRecord().value(answer.toRecord().keys().first());
        return answer;
    }
    *isFault = true;
    // Reached when the XML is broken or refused, or when it ends without an element inside a Body.
    fault->code = QStringLiteral("Client.Parse.Failed");
    fault->string = reader.hasError() ? reader.errorString() : QStringLiteral("answer has no body");
    fault->detail.clear();
    return Value();
}

void SoapClient::call(const QString &operation, const Value &arguments, const QVariant &handle)
{
    const Call c{operation, arguments, handle};
    // Waits only for a first load. Once a WSDL has been read, calls go out with the known
    // operations even while another is loading; with no load under way an unknown operation is
    // reported by send.
    if (!m_loaded && m_loading) {
        m_waiting.append(c);
        return;
    }
    send(c);
}

void SoapClient::send(const Call &c)
{
    const auto it = m_operations.constFind(c.operation);
    if (it == m_operations.constEnd()) {
        // Reported on the event loop, like every other answer.
        QMetaObject::invokeMethod(
            this, guarded([this, c] {
                emit fault(c,
                           SoapFault{QStringLiteral("Client.NoSuchMethod"),
                                     QStringLiteral("Operation %1 is not defined").arg(c.operation),
                                     QString()});
            }),
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=utf-8"));
    // SOAP 1.1 wants the action in quotes, so an operation without one sends a pair of quotes.
    request.setRawHeader("SOAPAction", '"' + it->soapAction.toUtf8() + '"');
    request.setTransferTimeout(60000);
    QNetworkReply *reply = manager()->post(request, envelope(*it, c.arguments));
    // The call is captured by value, because the caller's copy may be gone when the reply arrives;
    // the signals hand it back with its handle.
    connect(reply, &QNetworkReply::finished, this, guarded([this, reply, c] {
                reply->deleteLater();
                const QByteArray body = reply->readAll();
                SoapFault f;
                bool isFault = false;
                const Value answer = body.isEmpty() ? Value() : readAnswer(body, &f, &isFault);
                // SOAP servers send faults with HTTP status 500, which Qt reports as an error, so
                // the body is read first and its fault takes precedence. A body that cannot be
                // parsed counts as a fault too. The channel fault is left for an empty body, or
                // for a network error whose body reads as a normal answer.
                if (body.isEmpty() || (reply->error() != QNetworkReply::NoError && !isFault)) {
                    emit fault(c,
                               SoapFault{QStringLiteral("Channel.Connect.Failed"),
                                         reply->errorString(), m_endpoint.toString()});
                    return;
                }
                if (isFault)
                    emit fault(c, f);
                else
                    emit result(c, answer);
            }));
}

void SoapClient::failAll(const SoapFault &f)
{
    // Emptied first, so a handler that starts a new load and queues calls adds to a fresh list,
    // not to the one being walked.
    const QList<Call> waiting = std::exchange(m_waiting, {});
    for (const Call &c : waiting)
        emit fault(c, f);
}
