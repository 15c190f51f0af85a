/*
 * Keeps three choice lists behind list models and remembers the picked type and location as whole
 * rows, apart from their indexes. A refresh rebuilds the type and location lists from the session
 * parameters and then derives the indexes again from the remembered rows. What a save reads comes
 * from those rows, so it does not depend on what the lists hold at that moment. No signal is
 * emitted here; the owner has to announce changes after calling in.
 */
#include "beoordelenpickers.h"

#include "assessmentsession.h"
#include "beoordelingevaluatie.h"
#include "oefenmomenttype.h"
#include "utils.h"

namespace {

const QString Selecteer = QStringLiteral("Selecteer..");
constexpr int JQ_TYPEN = 1603;
constexpr int JQ_LOKATIES = 1604;

// A type row is offered when JQ_TYPEN is empty or names its id among its ","-parts.
bool typeOffered(const Value &row, const QString &parameter)
{
    // Whole parts are compared, so "12,3" offers ids 12 and 3 but not 1 or 2.
    return parameter.isEmpty()
        || parameter.split(QLatin1Char(',')).contains(QString::number(row["id"].toInt()));
}

// The place of a picked row in a refilled list, found by its field: -1 when not offered.
int placeOf(const List &list, const Value &picked, const QString &field)
{
    // After a reset the pick is null, which gives -1 without a search.
    if (!picked.isRecord())
        return -1;
    const Value key = picked[field];
    for (int i = 0, n = list.length(); i < n; ++i)
        if (list.at(i)[field].strictEquals(key))
            return i;
    return -1;
}

} // namespace

BeoordelenPickers::BeoordelenPickers(QObject *parent)
    : QObject(parent),
      m_locaties(List::observable()),
      m_evaluaties(BeoordelingEvaluatie::list()),
      m_allTypen(OefenMomentType::LIST()),
      m_momentTypen(List::observable()),
      m_typeCaption(Selecteer),
      m_locatieCaption(Selecteer),
      m_evaluatiesModel(new ValueListModel(this)),
      m_typenModel(new ValueListModel(this)),
      m_locatiesModel(new ValueListModel(this))
{
    // The type list is a copy of the code table, filtered by the tenant parameter.
    m_momentTypen.setSource(m_allTypen.source());
    m_evaluatiesModel->setList(m_evaluaties);
    m_typenModel->setList(m_momentTypen,
                          {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("type")});
    m_locatiesModel->setList(m_locaties, {QStringLiteral("id"), QStringLiteral("label")});
}

List BeoordelenPickers::locatiesFrom(const QString &parameter)
{
    List out = List::observable();
    // Splitting an empty text yields one empty part, so the test below is what makes an empty
    // parameter give an empty list; "A,,B" gives A and B.
    for (const QString &part : parameter.split(QLatin1Char(',')))
        if (!part.isEmpty())
            out.append(Record{{"id", part}, {"label", part}});
    return out;
}

void BeoordelenPickers::refresh()
{
    const List fresh =
        locatiesFrom(AssessmentSession::parameter(JQ_LOKATIES, QString()).toString());
    // The model was handed this list once, in the constructor, so new content goes in beneath the
    // same list.
    m_locaties.setSource(fresh.source());
    // The parameter is read again at each test.
    m_momentTypen.setFilter([](const Value &row) {
        return typeOffered(row, AssessmentSession::parameter(JQ_TYPEN, QString()).toString());
    });
    m_momentTypen.refresh();
    // Must come last: the indexes are positions in the refilled lists.
    followPicks();
}

void BeoordelenPickers::followPicks()
{
    // With types 1, 2, 3 and type 3 picked the index is 2; once the parameter is "1,3" it becomes
    // 1, and with "1,2" it is -1.
    m_typeIndex = placeOf(m_momentTypen, m_pickedType, QStringLiteral("id"));
    m_locatieIndex = placeOf(m_locaties, m_pickedLocatie, QStringLiteral("label"));
}

bool BeoordelenPickers::selectType(int index)
{
    const Value row = m_momentTypen.at(index);
    if (!row.isRecord())
        return false;
    m_typeIndex = index;
    // The row is kept beside its index because a refill can move or drop it.
    m_pickedType = row;
    m_typeCaption = row["label"].toString();
    m_typeStyle = QStringLiteral("selected");
    return true;
}

bool BeoordelenPickers::selectLocatie(int index)
{
    const Value row = m_locaties.at(index);
    if (!row.isRecord())
        return false;
    m_locatieIndex = index;
    m_pickedLocatie = row;
    m_locatieCaption = row["label"].toString();
    m_locatieStyle = QStringLiteral("selected");
    return true;
}

void BeoordelenPickers::reset()
{
    m_typeCaption = Selecteer;
    m_typeStyle.clear();
    m_locatieCaption = Selecteer;
    m_locatieStyle.clear();
    m_typeIndex = -1;
    m_locatieIndex = -1;
    // Clearing the indexes alone would not last: the next refresh would find the kept rows and
    // select them again.
    m_pickedType = Value::null();
    m_pickedLocatie = Value::null();
}

int BeoordelenPickers::typeId() const
{
    // The kept row decides, not m_typeIndex, which may be -1 although a pick exists.
    return m_pickedType.isRecord() ? m_pickedType["id"].toInt()
                                   : OefenMomentType::OTO_PRAKTIJKTOEST;
}

QString BeoordelenPickers::lokatie() const
{
    return m_pickedLocatie.isRecord() ? m_pickedLocatie["label"].toString() : QString();
}

QString BeoordelenPickers::typeLabel(int id) const
{
    // Searches the unfiltered table, so a type the parameter no longer offers still has its label.
    return Utils::findValue(m_allTypen, QStringLiteral("id"), id)["label"].toString();
}

int BeoordelenPickers::evaluatieIndexOf(const Value &id) const
{
    return Utils::findValueIndex(m_evaluaties, QStringLiteral("id"), id);
}
