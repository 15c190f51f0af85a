// A benchmark: one AMF 3 decode of 5,000 trainee records in a process of its own, as the
// application meets its first large answer (a cold heap), beside one QJsonDocument parse of the
// same records in a process of its own. Each child reads its bytes from a file, then times the
// one decode and counts the page faults it takes; the parent runs the children in pairs (the
// order swapped every pair) after one unmeasured pair, and prints the medians and the median of
// the per-pair ratios. Fails only when a figure cannot be measured.
//
//   bench_decode_process              the benchmark
//   bench_decode_process amf|json F   one child: decodes file F once, prints "<us> <faults>"

#include "amf/amf3.h"
#include "benchfigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Records = 5000;
constexpr int Pairs = 25;

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The child: one decode of the file, checked; prints its microseconds and page faults.
int child(const QString &kind, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const long faults = minorFaults();
    QElapsedTimer t;
    t.start();
    bool ok = false;
    if (kind == QLatin1String("amf")) {
        QString error;
        const Value v = Amf::decodeAmf3(bytes, &error);
        ok = v.isList() && v.toList().length() == Records;
    } else {
        ok = QJsonDocument::fromJson(bytes).array().size() == Records;
    }
    const qint64 us = t.nsecsElapsed() / 1000;
    const long taken = minorFaults() - faults;
    if (!ok)
        return 1;
    std::printf("%lld %ld\n", static_cast<long long>(us), taken);
    return 0;
}

struct Figure
{
    double us = -1;
    double faults = -1;
};

Figure runChild(const QString &kind, const QString &path)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {kind, path});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toDouble(), parts.value(1).toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3)
        return child(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    List list;
    QJsonArray json;
    for (int i = 0; i < Records; ++i) {
        Record r{{"id", 1000 + i},
                 {"personeelsnummer", QStringLiteral("BW%1").arg(20000 + i)},
                 {"voornaam", "Jan"},
                 {"tussenvoegsel", "de"},
                 {"achternaam", QStringLiteral("Vries %1").arg(i % 97)},
                 {"initialen", "J."},
                 {"status", i % 4},
                 {"score", 7.5},
                 {"actief", true}};
        r.setClassName("nl.kelvoran.Trainee");
        list.append(r);
        json.append(Value(r).toJson());
    }
    QTemporaryDir dir;
    const QString amfPath = dir.filePath(QStringLiteral("records.amf")),
                  jsonPath = dir.filePath(QStringLiteral("records.json"));
    QFile amf(amfPath), text(jsonPath);
    if (!dir.isValid() || !amf.open(QIODevice::WriteOnly) || !text.open(QIODevice::WriteOnly)
        || amf.write(Amf::encodeAmf3(list)) <= 0
        || text.write(QJsonDocument(json).toJson(QJsonDocument::Compact)) <= 0) {
        std::fprintf(stderr, "bench_decode_process: the record files cannot be written\n");
        return 1;
    }
    amf.close();
    text.close();

    runChild(QStringLiteral("amf"),
             amfPath); // unmeasured: the files and libraries in the page cache
    runChild(QStringLiteral("json"), jsonPath);
    std::vector<double> amfUs, jsonUs, amfFaults, jsonFaults, ratio;
    for (int i = 0; i < Pairs; ++i) {
        Figure a, j;
        if (i % 2 == 0) {
            a = runChild(QStringLiteral("amf"), amfPath);
            j = runChild(QStringLiteral("json"), jsonPath);
        } else {
            j = runChild(QStringLiteral("json"), jsonPath);
            a = runChild(QStringLiteral("amf"), amfPath);
        }
        if (a.us <= 0 || j.us <= 0) {
            std::fprintf(stderr, "bench_decode_process: a child failed to decode its records\n");
            return 1;
        }
        amfUs.push_back(a.us);
        jsonUs.push_back(j.us);
        amfFaults.push_back(a.faults);
        jsonFaults.push_back(j.faults);
        ratio.push_back(a.us / j.us);
    }
    std::printf("one decode of %d records in a process of its own (medians of %d pairs): AMF3 to "
                "Value %.2f ms with %.0f "
                "page faults, JSON parse %.2f ms with %.0f page faults; median of the per-pair "
                "ratios %.2f (goal at most 0.5)\n",
                Records, Pairs, median(amfUs) / 1000, median(amfFaults), median(jsonUs) / 1000,
                median(jsonFaults), median(ratio));
    return 0;
}
