// Not a test: decode and encode of 5,000 trainee records as AMF 3 against QJsonDocument on the
// same records. Prints the figures and the ratio.

#include "amf/amf3.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    List list;
    QJsonArray json;
    for (int i = 0; i < 5000; ++i) {
        Record r{{"id", 1000 + i}, {"personeelsnummer", QStringLiteral("BW%1").arg(20000 + i)},
                 {"voornaam", "Jan"}, {"tussenvoegsel", "de"}, {"achternaam", QStringLiteral("Vries %1").arg(i % 97)},
                 {"initialen", "J."}, {"status", i % 4}, {"score", 7.5}, {"actief", true}};
        r.setClassName("nl.kelvoran.Trainee");
        list.append(r);
        json.append(Value(r).toJson());
    }
    const int rounds = 20;
    auto time = [&](auto fn) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < rounds; ++i)
            fn();
        return double(t.nsecsElapsed()) / rounds / 1e6;
    };
    QByteArray amf, text;
    const double amfEncode = time([&] { amf = Amf::encodeAmf3(list); });
    const double amfDecode = time([&] { Amf::decodeAmf3(amf); });
    const double jsonWrite = time([&] { text = QJsonDocument(json).toJson(QJsonDocument::Compact); });
    const double jsonParse = time([&] { QJsonDocument::fromJson(text); });
    const double jsonToValue = time([&] { Value::fromJson(QJsonDocument::fromJson(text).array()); });
    printf("5000 records: AMF3 %lld bytes, JSON %lld bytes\n", qint64(amf.size()), qint64(text.size()));
    printf("AMF3 decode to Value %.2f ms, JSON parse %.2f ms (parse + to Value %.2f ms), ratio %.2f\n",
           amfDecode, jsonParse, jsonToValue, amfDecode / jsonParse);
    printf("AMF3 encode %.2f ms, JSON write %.2f ms, ratio %.2f\n", amfEncode, jsonWrite, amfEncode / jsonWrite);
    return 0;
}
