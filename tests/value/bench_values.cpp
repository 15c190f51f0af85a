#include "benchfigures.h"
#include "value.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <vector>

// Building and sorting 10,000 records as an observable list, beside the same done on a
// QVariantList of QVariantMap the way a careful Qt developer writes it: keys made once, the name
// compared with the same locale-aware comparison. A benchmark, not a timed test: one warm-up
// round of each, then rounds that alternate which side goes first; it prints the medians and the
// median of the per-round ratios (the goal is at most 2x), and fails only when the two orders
// differ.
class BenchValues : public QObject
{
    Q_OBJECT

private slots:
    void buildAndSort();
};

namespace {

constexpr int Count = 10000;
constexpr int Rounds = 9;

QString nameOf(int i)
{
    // A spread of names, not already in order.
    return QStringLiteral("Deelnemer %1").arg((i * 7919) % Count, 5, 10, QLatin1Char('0'));
}

template<typename F>
double timedMs(F work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

void BenchValues::buildAndSort()
{
    // The same keys for both sides, made once.
    const QString userId = QStringLiteral("user_id"), name = QStringLiteral("name"),
                  licenseId = QStringLiteral("license_id"),
                  number = QStringLiteral("nummer_medewerker");
    QString oursFirst, theirsFirst;
    const auto ours = [&] {
        List list = List::observable();
        QList<Value> items;
        items.reserve(Count);
        for (int i = 0; i < Count; ++i) {
            Record r = Record::observable();
            r.set(userId, i)
                .set(name, nameOf(i))
                .set(licenseId, 101)
                .set(number, QString::number(i));
            items.append(r);
        }
        list.setSource(items);
        list.setSort({{name, false}});
        oursFirst = list.at(0)[name].toString();
    };
    const auto theirs = [&] {
        QVariantList list;
        list.reserve(Count);
        for (int i = 0; i < Count; ++i)
            list.append(QVariantMap{
                {userId, i}, {name, nameOf(i)}, {licenseId, 101}, {number, QString::number(i)}});
        std::stable_sort(list.begin(), list.end(), [&name](const QVariant &a, const QVariant &b) {
            return QString::localeAwareCompare(a.toMap().value(name).toString(),
                                               b.toMap().value(name).toString())
                < 0;
        });
        theirsFirst = list.at(0).toMap().value(name).toString();
    };
    timedMs(ours);
    timedMs(theirs);
    std::vector<double> oursMs, theirsMs, ratios;
    for (int r = 0; r < Rounds; ++r) {
        double o, t;
        if (r % 2 == 0) {
            o = timedMs(ours);
            t = timedMs(theirs);
        } else {
            t = timedMs(theirs);
            o = timedMs(ours);
        }
        oursMs.push_back(o);
        theirsMs.push_back(t);
        ratios.push_back(o / t);
    }
    QCOMPARE(oursFirst, theirsFirst);
    qInfo("10000 records built and sorted (medians of %d rounds): observable list %.1f ms, "
          "QVariantList of QVariantMap "
          "%.1f ms, median of the per-round ratios %.2f (goal <= 2)",
          Rounds, median(oursMs), median(theirsMs), median(ratios));
}

QTEST_MAIN(BenchValues)
#include "bench_values.moc"
