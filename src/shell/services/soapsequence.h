#pragma once

// A fixed chain of steps run one after the other, each a back-end call or a local function.
// Every step takes its arguments from a shared parameter bag and may put its result back into
// the bag for the steps after it. The end callback gets the last step's result event; the first
// fault ends the chain early through the fault callback.
//
// Arguments of a step (`params`, one argument per element):
//   a plain record        a new record, each field resolved by this same rule
//   a plain list of names a new record of the bag entries of those names (absent ones left out)
//   a text naming an entry of the bag   that entry's value
//   anything else         passed unchanged
// Where a step's value goes (`result`):
//   a text                the bag entry of that name
//   a list of names       each name's bag entry becomes the value's field of that name
//   a record              each field's bag entry becomes the value's field named by its value

#include "dispatcher.h"
#include "value.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <functional>

class SoapSequence : public QObject
{
    Q_OBJECT
public:
    // (operation, argument list, result callback, fault callback), the session ticket in front
    // and the central service receiving the call, as Controller::callSoapTicketOperation.
    using CallFunction = std::function<CallHandle(const QString &operation, const Value &arguments,
                                                  const ResultCallback &, const FaultCallback &)>;
    using StepFunction = std::function<Value(const List &arguments)>;
    using StepResultFunction = std::function<Value(const ResultEvent &)>;

    struct Step
    {
        QString soap;                      // a back-end operation: a remote step
        StepFunction func;                 // a function: a function step (taken before soap)
        Value params;                      // a list of argument specifications; absent: none
        Value result;                      // where the value goes in the bag; absent: nowhere
        StepResultFunction resultFunction; // turns the result event into the value to store
        CallFunction soapFunction;         // this step's call function in place of the sequence's
    };

    explicit SoapSequence(const QList<Step> &steps = {}, QObject *parent = nullptr);

    void setSequence(const QList<Step> &steps) { m_sequence = steps; }
    void setSoapFunction(const CallFunction &function) { m_soapFunction = function; }
    void addItem(const Step &step) { m_sequence.append(step); }

    // Runs the steps present now with the bag (none: an empty one). A sequence started without
    // steps hands the end callback an empty result event at once.
    void start(const Record &params = Record(), const ResultCallback &onResult = {},
               const FaultCallback &onFault = {});
    // The result callback every remote step gives its call function.
    void handleResult(const ResultEvent &event);

    Record params() const { return m_params; }
    int step() const { return m_step; }

private:
    const Step &getStep() const { return m_sequence.at(m_step); }
    void nextStep();
    void runStep();
    bool hasNext() const { return m_step < m_total - 1; }
    List getStepParams(const Step &step) const;
    Value resolve(const Value &param) const;
    void setResultParams(const Step &step, const ResultEvent &event);
    void callSoap(const Step &step, const List &arguments);
    void callFunction(const Step &step, const List &arguments);
    void handleFault(const FaultEvent &event);

    CallFunction m_soapFunction;
    ResultCallback m_resultFunction;
    FaultCallback m_faultFunction;
    int m_step = -1;
    int m_total = 0;
    Record m_params;
    QList<Step> m_sequence;
    QMap<int, ResultEvent> m_results;
};
