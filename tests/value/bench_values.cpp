#include "value.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

// Building and sorting 10,000 records as an observable list, beside the same done on a
// QVariantList of QVariantMap. A benchmark, not a timed test: it prints both and the ratio
// (the goal is at most 2x), and fails only when the two orders differ.
class BenchValues : public QObject
{
    Q_OBJECT

private slots:
    void buildAndSort();
};

namespace {

constexpr int Count = 10000;

QString nameOf(int i)
{
    // A spread of names, not already in order.
    return QStringLiteral("Deelnemer %1").arg((i * 7919) % Count, 5, 10, QLatin1Char('0'));
}

template <typename F>
double bestOf(int runs, F work)
{
    double best = 1e18;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

void BenchValues::buildAndSort()
{
    QString oursFirst, theirsFirst;
    const double ours = bestOf(5, [&] {
        List list = List::observable();
        QList<Value> items;
        items.reserve(Count);
        for (int i = 0; i < Count; ++i) {
            Record r = Record::observable();
            r.set("user_id", i).set("name", nameOf(i)).set("license_id", 101).set("nummer_medewerker", QString::number(i));
            items.append(r);
        }
        list.setSource(items);
        list.setSort({{"name", false}});
        oursFirst = list.at(0)["name"].toString();
    });
    const double theirs = bestOf(5, [&] {
        QVariantList list;
        list.reserve(Count);
        for (int i = 0; i < Count; ++i)
            list.append(QVariantMap{{"user_id", i}, {"name", nameOf(i)}, {"license_id", 101},
                                    {"nummer_medewerker", QString::number(i)}});
        std::stable_sort(list.begin(), list.end(), [](const QVariant &a, const QVariant &b) {
            return QString::localeAwareCompare(a.toMap().value("name").toString(),
                                               b.toMap().value("name").toString()) < 0;
        });
        theirsFirst = list.at(0).toMap().value("name").toString();
    });
    QCOMPARE(oursFirst, theirsFirst);
    qInfo("10000 records built and sorted: observable list %.1f ms, QVariantList of QVariantMap %.1f ms, ratio %.2f (goal <= 2)",
          ours, theirs, ours / theirs);
}

QTEST_MAIN(BenchValues)
#include "bench_values.moc"
