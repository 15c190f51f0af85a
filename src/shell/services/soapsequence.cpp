/*
 * Drives the steps as a loop made of callbacks: nextStep moves the index, runStep resolves the
 * arguments and makes the call, and handleResult stores the outcome and calls nextStep again. The
 * parameter bag m_params is the only channel between steps. A step that gives no result, through a
 * fault or otherwise, leaves the index where it is.
 */
#include "soapsequence.h"

#include "controller.h"

#include <QPointer>

SoapSequence::SoapSequence(const QList<Step> &steps, QObject *parent)
    : QObject(parent),
      m_soapFunction([](const QString &operation, const Value &arguments,
                        const ResultCallback &onResult, const FaultCallback &onFault) {
          return Controller::callSoapTicketOperation(operation, arguments, onResult, onFault);
      }),
      m_sequence(steps)
{}

void SoapSequence::start(const Record &params, const ResultCallback &onResult,
                         const FaultCallback &onFault)
{
    m_params = params;
    m_resultFunction = onResult;
    m_faultFunction = onFault;
    m_results.clear();
    m_step = -1;
    // The count is fixed here, so steps appended during a run are not reached by it.
    m_total = int(m_sequence.size());
    nextStep();
}

// With three steps m_total is 3 and the index goes from -1 to 0, 1 and 2; at 2 hasNext() is false
// and the end callback gets the event stored under 2. Without steps the index stays -1, for which
// value() gives an empty event.
void SoapSequence::nextStep()
{
    if (hasNext()) {
        ++m_step;
        runStep();
        return;
    }
    if (m_resultFunction)
        m_resultFunction(m_results.value(m_step));
}

void SoapSequence::runStep()
{
    // A copy, so the step stays valid when a function it calls changes the sequence.
    const Step step = getStep();
    const List arguments = getStepParams(step);
    if (step.func)
        callFunction(step, arguments);
    else if (!step.soap.isEmpty())
        callSoap(step, arguments);
    // A step with neither stops the sequence where it is.
}

List SoapSequence::getStepParams(const Step &step) const
{
    List arguments;
    if (step.params.isList())
        for (const Value &param : step.params.toList().items())
            arguments.append(resolve(param));
    return arguments;
}

// With a bag of id 7, the record {user: "id", kind: "x"} becomes {user: 7, kind: "x"} and the list
// ["id", "zz"] becomes {id: 7}. A literal text that equals a bag name is replaced too. Observable
// records and lists pass unchanged, as they are data and not specifications.
Value SoapSequence::resolve(const Value &param) const
{
    if (param.isRecord() && !param.toRecord().isObservable()) {
        const Record source = param.toRecord();
        Record out;
        for (const QString &key : source.keys())
            out.set(key, resolve(source.value(key)));
        return out;
    }
    if (param.isList() && !param.toList().isObservable()) {
        Record out;
        for (const Value &name : param.toList().items()) {
            const QString key = name.toString();
            if (m_params.has(key))
                out.set(key, m_params.value(key));
        }
        return out;
    }
    if (param.isString() && m_params.has(param.toString()))
        return m_params.value(param.toString());
    return param;
}

void SoapSequence::setResultParams(const Step &step, const ResultEvent &event)
{
    const Value value = step.resultFunction ? step.resultFunction(event) : event.result;
    const Value &where = step.result;
    if (where.isString()) {
        m_params.set(where.toString(), value);
    } else if (where.isList()) {
        for (const Value &name : where.toList().items())
            m_params.set(name.toString(), value[name.toString()]);
    } else if (where.isRecord()) {
        // The map reads from bag name to field name: {owner: "user_id"} with a value whose user_id
        // is 5 sets the bag's owner to 5.
        const Record map = where.toRecord();
        for (const QString &key : map.keys())
            m_params.set(key, value[map.value(key).toString()]);
    }
}

void SoapSequence::callSoap(const Step &step, const List &arguments)
{
    const CallFunction &call = step.soapFunction ? step.soapFunction : m_soapFunction;
    // An answer that comes after the sequence is gone is dropped.
    QPointer<SoapSequence> self(this);
    call(
        step.soap, arguments,
        [self](const ResultEvent &event) {
            if (self)
                self->handleResult(event);
        },
        m_faultFunction);
}

void SoapSequence::handleResult(const ResultEvent &event)
{
    if (m_step < 0 || m_step >= m_sequence.size())
        return;
    // The event is kept as received; what resultFunction makes of it goes to the bag only. The bag
    // must be filled before nextStep(), which resolves the next arguments from it.
    m_results.insert(m_step, event);
    setResultParams(getStep(), event);
    nextStep();
}

void SoapSequence::callFunction(const Step &step, const List &arguments)
{
    // Runs at once, so consecutive function steps nest within one call and may finish before
    // start() returns. The event has an empty handle, as no call was made.
    const ResultEvent event{step.func(arguments), CallHandle(), Record()};
    handleResult(event);
}

void SoapSequence::handleFault(const FaultEvent &event)
{
    if (m_faultFunction)
        m_faultFunction(event);
}
