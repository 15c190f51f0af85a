// The call sequence with a scripted call function: the argument rule, the result rule, function
// steps and the end of a run.

#include "soapsequence.h"

#include <QJsonValue>
#include <QtTest>

class TestSoapSequence : public QObject
{
    Q_OBJECT

private slots:
    void argumentsAndResults();
    void resultFunctionAndMappedResults();
    void emptySequenceEndsAtOnce();
};

namespace {

// Answers every call on the spot with the given value (or the argument list).
struct Calls
{
    // Keeps the calls in the order they were made, each with its operation and the arguments after
    // the names in them were replaced.
    QList<QPair<QString, List>> made;
    // An operation without an entry here gets its own argument list back as the result, so a test
    // can read the resolved arguments from the result too.
    QHash<QString, Value> answers;
    SoapSequence::CallFunction function()
    {
        // The function keeps a pointer to this object, so it must outlive the sequence. The result
        // callback runs before the call returns, which means a whole sequence finishes inside
        // start().
        return [this](const QString &op, const Value &args, const ResultCallback &onResult,
                      const FaultCallback &) {
            made.append({op, args.toList()});
            onResult(ResultEvent{answers.value(op, args), CallHandle(), Record()});
            return CallHandle();
        };
    }
};

QJsonValue json(const Value &v)
{
    return v.toJson();
}

} // namespace

void TestSoapSequence::argumentsAndResults()
{
    Calls calls;
    // The upload step names "element_id" as its result, so this 77 is stored whole under that name
    // and the link step can use it.
    calls.answers["upload"] = 77;
    SoapSequence sequence;
    sequence.setSoapFunction(calls.function());
    // "user_id" is a known parameter and becomes 12. The number 5 and the unknown text "onbekend"
    // are passed as they are.
    sequence.addItem({"first", {}, List{"user_id", 5, "onbekend"}, Value(), {}, {}});
    // A list inside the list is turned into a record of the named parameters; "ontbreekt" has no
    // value and is left out of it.
    sequence.addItem({"upload",
                      {},
                      List{List{"name", "upload_id", "user_id", "ontbreekt"}},
                      "element_id",
                      {},
                      {}});
    // In a record the values are replaced, also in nested records, while the keys stay.
    sequence.addItem({"link",
                      {},
                      List{Record{{"id", "element_id"}, {"deep", Record{{"u", "user_id"}}}}},
                      Value(),
                      {},
                      {}});
    std::optional<ResultEvent> end;
    sequence.start(Record{{"user_id", 12}, {"name", "foto.jpg"}, {"upload_id", 3}},
                   [&](const ResultEvent &e) { end = e; });
    QCOMPARE(calls.made.size(), 3);
    QCOMPARE(json(calls.made.at(0).second), json(List{12, 5, "onbekend"}));
    QCOMPARE(json(calls.made.at(1).second),
             json(List{Record{{"name", "foto.jpg"}, {"upload_id", 3}, {"user_id", 12}}}));
    QCOMPARE(json(calls.made.at(2).second),
             json(List{Record{{"id", 77}, {"deep", Record{{"u", 12}}}}}));
    QCOMPARE(sequence.params()["element_id"].toInt(), 77);
    QVERIFY(end.has_value());
    QCOMPARE(json(end->result), json(calls.made.at(2).second));
}

void TestSoapSequence::resultFunctionAndMappedResults()
{
    Calls calls;
    calls.answers["get"] = Record{{"id", 4}, {"naam", "Jan"}};
    SoapSequence sequence;
    sequence.setSoapFunction(calls.function());
    // A record as the result maps parameter names to result fields: "persoon" takes the field
    // "naam", here "Jan".
    SoapSequence::Step get{"get", {}, Value(), Record{{"persoon", "naam"}}, {}, {}};
    // A step with a function instead of an operation makes no call, so it is absent from the
    // recorded calls.
    SoapSequence::Step local;
    local.func = [](const List &args) { return Value(args.at(0).toString() + "!"); };
    local.params = List{"persoon"};
    // A list as the result takes fields by their own name.
    local.result = List{"x"};
    SoapSequence::Step last{"get",
                            {},
                            List{"persoon"},
                            "opgeslagen",
                            [](const ResultEvent &) { return Value("anders"); },
                            {}};
    sequence.setSequence({get, local, last});
    std::optional<ResultEvent> end;
    sequence.start({}, [&](const ResultEvent &e) { end = e; });
    QCOMPARE(sequence.params()["persoon"].toString(), QStringLiteral("Jan"));
    QVERIFY(sequence.params().has("x")); // the function's text has no field x
    QCOMPARE(sequence.params()["opgeslagen"].toString(), QStringLiteral("anders"));
    QVERIFY(end.has_value());
    // The end callback gets the raw result event of the last step.
    QCOMPARE(end->result["naam"].toString(), QStringLiteral("Jan"));
    // Index 1 is the last step, as the function step in between was not recorded.
    QCOMPARE(json(calls.made.at(1).second), json(List{"Jan"}));
}

void TestSoapSequence::emptySequenceEndsAtOnce()
{
    SoapSequence sequence;
    int ends = 0;
    sequence.start({}, [&](const ResultEvent &e) {
        ++ends;
        QVERIFY(e.result.isUndefined());
    });
    QCOMPARE(ends, 1);
}

QTEST_MAIN(TestSoapSequence)
#include "tst_soapsequence.moc"
