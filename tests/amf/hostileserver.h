#pragma once

// A remoting endpoint on 127.0.0.1 that answers as a hostile back-end may: each call through a
// handler of the test's own, with a result or a fault whose fields may be any value (a graph of
// shared lists where a text belongs, a text of many megabytes). The ping that opens a channel is
// answered as usual. Beside it, what a row of a hostile answer measures: the process's peak
// memory and the longest log line.

#include "amf/amf0.h"
#include "amf/amfmessages.h"
#include "fakeserver.h"
#include "value.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace Hostile {

// A graph of `levels` lists, each holding the level below twice, over one leaf: written out
// whole, 2^levels leaves; sent, a few bytes per level (the encoder refers back to a list met
// before).
inline Value sharedLists(int levels, const Value &leaf)
{
    Value v = leaf;
    for (int i = 0; i < levels; ++i)
        v = List{v, v};
    return v;
}

// The rows of the hostile answers: a graph with 4,000-character leaves, 40 levels; shared empty
// lists, 26 levels.
inline Value textGraph(QChar letter = u'x')
{
    return sharedLists(40, QString(4000, letter));
}
inline Value emptyListGraph()
{
    return sharedLists(26, List());
}

// What one call is answered with.
struct Reply
{
    Value result; // the AcknowledgeMessage's body, unless fault
    bool fault = false;
    Value code, text, detail; // the ErrorMessage's faultCode, faultString and faultDetail

    static Reply ok(const Value &result)
    {
        Reply r;
        r.result = result;
        return r;
    }
    static Reply error(const Value &code, const Value &text, const Value &detail)
    {
        Reply r;
        r.fault = true;
        r.code = code;
        r.text = text;
        r.detail = detail;
        return r;
    }
};

class Server : public FakeServer
{
public:
    // Every call's answer; without a handler, a null result.
    std::function<Reply(const QString &operation, const List &arguments)> answer;
    QStringList operations; // the operations called, in order

    Server()
    {
        handler = [this](const QByteArray &request) { return respond(request); };
    }
    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1/amf.php").arg(port()); }

private:
    FakeServer::Answer respond(const QByteArray &request)
    {
        AmfPacket in, out;
        QString error;
        if (!AmfPacket::decode(request, &in, &error))
            return {400, QByteArray()};
        for (const AmfBody &b : in.bodies) {
            const Record m = b.value.at(0).toRecord();
            if (m.className() != AmfMessages::RemotingMessageClass) {
                out.bodies.append(
                    {b.response + "/onResult", "null",
                     AmfMessages::acknowledge(m, Value::null(), "HOSTILE", "DS-HOSTILE")});
                continue;
            }
            const QString operation = m.value("operation").toString();
            operations << operation;
            const Reply r =
                answer ? answer(operation, m.value("body").toList()) : Reply::ok(Value::null());
            if (!r.fault) {
                out.bodies.append({b.response + "/onResult", "null",
                                   AmfMessages::acknowledge(m, r.result, "HOSTILE", "DS-HOSTILE")});
                continue;
            }
            Record e = AmfMessages::error(m, QString(), QString(), QString());
            e.set("faultCode", r.code);
            e.set("faultString", r.text);
            e.set("faultDetail", r.detail);
            out.bodies.append({b.response + "/onStatus", "null", e});
        }
        return {200, out.encode()};
    }
};

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
inline double processMegabytes(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : 0;
}

// How far the resident memory rises above where it stands now: the peak is reset here (the
// kernel's clear_refs) and read back by grown().
class MemoryWatch
{
public:
    MemoryWatch()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_start = processMegabytes("VmRSS");
    }
    double grown() const { return processMegabytes("VmHWM") - m_start; }

private:
    double m_start = 0;
};

// The longest message logged while it lives (every category, every level).
class LogWatch
{
public:
    LogWatch()
    {
        s_longest = 0;
        s_previous = qInstallMessageHandler(&LogWatch::handle);
    }
    ~LogWatch() { qInstallMessageHandler(s_previous); }
    qsizetype longest() const { return s_longest; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_longest = qMax(s_longest, message.size());
        if (s_previous)
            s_previous(type, context, Value::clipped(message, 300));
    }
    static inline qsizetype s_longest = 0;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace Hostile
