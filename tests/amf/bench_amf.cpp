// A benchmark: decode and encode of 5,000 trainee records as AMF 3 beside QJsonDocument on the
// same records, measured fairly: a warm-up round first, then rounds in which both sides run
// alternately (the order swapped every round), and the median of the per-round ratios. The
// like-for-like row sets the AMF decode (bytes to Value) beside a JSON parse plus its conversion
// to Value. Prints its figures; fails only when a figure cannot be measured.

#include "amf/amf3.h"
#include "benchfigures.h"
#include "benchrecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double timeMs(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int records = 5000;
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 25;
    List list;
    QJsonArray json;
    benchRecords(records, &list, &json);
    const QByteArray amf = Amf::encodeAmf3(list);
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);

    // Every side checks what it made, so that no figure is of work that failed or was skipped.
    bool ok = true;
    const auto amfDecode = [&] {
        QString error;
        const Value v = Amf::decodeAmf3(amf, &error);
        ok = ok && v.isList() && v.toList().length() == records;
    };
    const auto jsonParse = [&] {
        ok = ok && QJsonDocument::fromJson(text).array().size() == records;
    };
    const auto jsonToValue = [&] {
        const Value v = Value::fromJson(QJsonDocument::fromJson(text).array());
        ok = ok && v.isList() && v.toList().length() == records;
    };
    const auto amfEncode = [&] { ok = ok && Amf::encodeAmf3(list).size() == amf.size(); };
    const auto jsonWrite = [&] {
        ok = ok && !QJsonDocument(json).toJson(QJsonDocument::Compact).isEmpty();
    };

    // Warm-up: caches, allocator pools and lazily made tables of both sides.
    for (const std::function<void()> &fn : std::initializer_list<std::function<void()>>{
             amfDecode, jsonParse, jsonToValue, amfEncode, jsonWrite})
        fn();

    std::vector<double> tDecode, tParse, tParseValue, tEncode, tWrite, rDecode, rLike, rEncode;
    for (int i = 0; i < rounds; ++i) {
        double d, p, pv, e, w;
        if (i % 2 == 0) {
            d = timeMs(amfDecode);
            p = timeMs(jsonParse);
            pv = timeMs(jsonToValue);
            e = timeMs(amfEncode);
            w = timeMs(jsonWrite);
        } else {
            pv = timeMs(jsonToValue);
            p = timeMs(jsonParse);
            d = timeMs(amfDecode);
            w = timeMs(jsonWrite);
            e = timeMs(amfEncode);
        }
        tDecode.push_back(d);
        tParse.push_back(p);
        tParseValue.push_back(pv);
        tEncode.push_back(e);
        tWrite.push_back(w);
        rDecode.push_back(d / p);
        rLike.push_back(d / pv);
        rEncode.push_back(e / w);
    }
    if (!ok || median(tDecode) <= 0 || median(tParse) <= 0) {
        std::fprintf(stderr,
                     "bench_amf: a figure could not be measured (a decode or encode failed)\n");
        return 1;
    }
    std::printf("%d records, %d rounds after a warm-up, medians (per-round ratios)\n", records,
                rounds);
    std::printf("sizes: AMF3 %lld bytes, JSON %lld bytes (AMF3/JSON %.2f)\n", qint64(amf.size()),
                qint64(text.size()), double(amf.size()) / double(text.size()));
    std::printf("decode: AMF3 to Value %.2f ms, JSON parse %.2f ms, ratio %.2f\n", median(tDecode),
                median(tParse), median(rDecode));
    std::printf("like for like: AMF3 to Value %.2f ms, JSON parse + to Value %.2f ms, ratio %.2f\n",
                median(tDecode), median(tParseValue), median(rLike));
    std::printf("encode: AMF3 %.2f ms, JSON write %.2f ms, ratio %.2f\n", median(tEncode),
                median(tWrite), median(rEncode));
    return 0;
}
