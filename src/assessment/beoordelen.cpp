#include "beoordelen.h"

#include "listmodel.h"

const QString Beoordelen::EVENT_SAVED = QStringLiteral("saved");
const QString Beoordelen::EVENT_SAVE_CALLED = QStringLiteral("saveCalled");
const QString Beoordelen::EVENT_VALUES_CHANGED = QStringLiteral("valuesChanged");
const QString Beoordelen::EVENT_LOADING = QStringLiteral("loading");
const QString Beoordelen::EVENT_CANCELLED = QStringLiteral("cancelled");

const QString Beoordelen::STATE_SAVING = QStringLiteral("saving");
const QString Beoordelen::STATE_RESULTS = QStringLiteral("results");
const QString Beoordelen::STATE_BEOORDELING = QStringLiteral("beoordeling");
const QString Beoordelen::STATE_FAULT = QStringLiteral("fault");

struct Beoordelen::Snapshot
{
};

Beoordelen::Beoordelen(QObject *parent)
    : Component(parent), m_state(STATE_SAVING),
      m_usersModel(new ValueListModel(this)), m_mediaModel(new ValueListModel(this)),
      m_evaluatiesModel(new ValueListModel(this)), m_typenModel(new ValueListModel(this)),
      m_locatiesModel(new ValueListModel(this))
{
}

Beoordelen::~Beoordelen() = default;

void Beoordelen::setUserData(const Value &list)
{
    m_userData = list.toList();
    m_hasUserData = list.isList();
    m_userDataChanged = true;
    emit userDataChanged();
    invalidateProperties();
}

void Beoordelen::setOpdrachtData(const Value &record)
{
    m_currentMoment = Value::null();
    m_currentBeoordeling = Value::null();
    m_opdrachtData = record.toRecord();
    m_hasOpdracht = record.isRecord();
    m_opdrachtDataChanged = true;
    setState(STATE_SAVING);
    emit opdrachtDataChanged();
    invalidateProperties();
}

void Beoordelen::setProfiel(const Value &record)
{
    m_profiel = record.toRecord();
    emit profielChanged();
    invalidateProperties();
}

void Beoordelen::save(bool cancel)
{
    m_cancel = cancel;
    m_saveCalled = true;
    setState(STATE_SAVING);
    invalidateProperties();
}

void Beoordelen::cancel(const QString &text)
{
    m_cancel = true;
    m_cancelComments = text;
    save(true);
}

void Beoordelen::retry() {}
void Beoordelen::dismissFault() {}
void Beoordelen::setAttendance(bool) {}
void Beoordelen::selectEvaluatie(int) {}
void Beoordelen::selectType(int) {}
void Beoordelen::selectLocatie(int) {}
void Beoordelen::openMedia(int) {}
void Beoordelen::openOpmerking(QObject *) {}
QVariant Beoordelen::recordAt(int index) const { return QVariant::fromValue(m_users.at(index)); }
void Beoordelen::itemUpdated(const Record &) {}
int Beoordelen::cycleId(const Value &) { return 0; }
Value Beoordelen::userIdOf(const Record &trainee) { return trainee.value("user_id"); }
int Beoordelen::evaluatieOf(const Value &) { return 1; }
List Beoordelen::locatiesFrom(const QString &) { return List(); }
List Beoordelen::typenFrom(const QString &) { return List(); }

void Beoordelen::commitProperties() {}

QVariant Beoordelen::userDataVariant() const { return QVariant::fromValue(Value(m_userData)); }
void Beoordelen::setUserDataVariant(const QVariant &v)
{
    setUserData(v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v));
}
QVariant Beoordelen::opdrachtDataVariant() const { return QVariant::fromValue(Value(m_opdrachtData)); }
void Beoordelen::setOpdrachtDataVariant(const QVariant &v)
{
    setOpdrachtData(v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v));
}
QVariant Beoordelen::profielVariant() const { return QVariant::fromValue(Value(m_profiel)); }
void Beoordelen::setProfielVariant(const QVariant &v)
{
    setProfiel(v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v));
}

void Beoordelen::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}
