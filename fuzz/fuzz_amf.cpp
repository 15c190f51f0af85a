// Feeds arbitrary bytes to the AMF decoders and works the decoded values over the way the rest
// of the application does (text, JSON, QVariant, copy, encode again). A crash, a sanitizer report,
// a leak or an input that takes too long is a finding.

#include "amf/amf0.h"
#include "amf/amf3.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

void workOver(const Value &v)
{
    (void)v.toString();
    (void)v.toJsonText();
    (void)v.toVariant();
    const Value copy = v.deepCopy();
    const QByteArray again = Amf::encodeAmf3(copy);
    QString error;
    (void)Amf::decodeAmf3(again, &error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    // The first byte picks the entry: one AMF 3 value, one AMF 0 value, or a whole packet.
    const QByteArray rest = bytes.mid(1);
    switch (size ? data[0] % 3 : 0) {
    case 0:
        workOver(Amf::decodeAmf3(rest, &error));
        break;
    case 1: {
        Amf0Reader reader(rest.constData(), rest.size());
        workOver(reader.readValue());
        break;
    }
    default: {
        AmfPacket packet;
        if (AmfPacket::decode(rest, &packet, &error)) {
            for (const AmfBody &b : std::as_const(packet.bodies))
                workOver(b.value);
            (void)packet.encode();
        }
    }
    }
    ValueCycles::collect();
    return 0;
}
