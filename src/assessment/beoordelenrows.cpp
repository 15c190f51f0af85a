/*
 * Backs the trainee row and the media row of the assessment panel. A trainee row takes a shared
 * record, subscribes to changes of that record and of the panel's list, and derives its V/X index
 * from the record. Edits from its controls and its remark callout go through one method, which
 * writes the field, informs the panel and refreshes the row. The media row works out its picture
 * name when its data is set and has no subscriptions.
 */
#include "beoordelenrows.h"

#include "assets.h"
#include "beoordelingevaluatie.h"
#include "utils.h"

namespace {
Value fromQml(const QVariant &v)
{
    // A QVariant that already carries a Value is unwrapped as it stands; anything else is
    // converted first.
    return v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v);
}
} // namespace

ListUserBeoordelItemRenderer::ListUserBeoordelItemRenderer(QQuickItem *parent)
    : GradientDataRenderer(parent), m_evaluaties(BeoordelingEvaluatie::list())
{
    // No highlight and no background of its own; the state is the panel's, not the pointer's.
    setAutoDrawBackground(false);
    setDrawBackgroundEnabled(false);
    setAutoState(false);
    setState(QStringLiteral("results"));
}

void ListUserBeoordelItemRenderer::setData(const Value &record)
{
    const Record r = record.toRecord();
    // Setting the same record again leaves the subscriptions and the index as they are. m_hasData
    // is part of the test because m_data also holds a record object when the row has no data.
    if (m_hasData && record.isRecord() && r.isSame(m_data))
        return;
    // The very record, never a copy: the panel, the home view and the save chain share it.
    m_data = r;
    m_hasData = record.isRecord();
    emit dataChanged();
    // Needs m_data and m_hasData already set, since it subscribes to the notifier of the record
    // held now.
    listen();
    handleBeoordeling(m_data.value(QStringLiteral("beoordeling")));
    emit recordChanged();
}

void ListUserBeoordelItemRenderer::setPanel(Beoordelen *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    listen();
    emit panelChanged();
}

void ListUserBeoordelItemRenderer::listen()
{
    // The old subscriptions go first: a row given another record would otherwise still react to
    // the former one, and repeated calls would stack handlers.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (!m_hasData)
        return;
    // Changes made elsewhere (the panel's controls for all trainees) show at once.
    if (m_data.isObservable())
        m_connections << connect(m_data.notifier(), &RecordNotifier::changed, this,
                                 [this](const QString &key) {
                                     // The index is brought up to date before the signal, because
                                     // evaluatieIndex is among the properties read again on
                                     // recordChanged.
                                     if (key == QLatin1String("beoordeling"))
                                         handleBeoordeling(m_data.value(key));
                                     emit recordChanged();
                                 });
    // The panel's list also reports updated entries, which reaches rows whose record is not
    // observable and so has no subscription above.
    if (m_panel)
        m_connections << connect(
            m_panel->users().notifier(), &ListNotifier::updated, this, [this](int index) {
                // The row does not know its own place in the list, so it compares the record at
                // the reported index with its own. The panel pointer is tested on each call
                // because it turns null when the panel is destroyed.
                if (m_panel && m_panel->users().at(index).toRecord().isSame(m_data)) {
                    handleBeoordeling(m_data.value(QStringLiteral("beoordeling")));
                    emit recordChanged();
                }
            });
}

QString ListUserBeoordelItemRenderer::name() const
{
    const Value title = m_data.value(QStringLiteral("title"));
    // A non-empty title wins; otherwise the name is built from the "name" field.
    if (title.isString() && !title.toString().isEmpty())
        return title.toString();
    return Utils::fullNameFromString(m_data.value(QStringLiteral("name")));
}

QString ListUserBeoordelItemRenderer::opmerking() const
{
    const Value v = m_data.value(QStringLiteral("opmerking"));
    return v.isNullish() ? QString() : v.toString();
}

void ListUserBeoordelItemRenderer::updateData(const QString &field, const Value &value)
{
    if (!m_hasData)
        return;
    // The record is written before the panel is told, so whoever reacts to itemUpdated already
    // reads the new value.
    m_data.set(field, value);
    if (m_panel)
        m_panel->itemUpdated(m_data);
    // A record without a notifier would not refresh the index by itself. Where a subscription has
    // already done so, this call finds the same index and emits nothing.
    if (field == QLatin1String("beoordeling"))
        handleBeoordeling(value);
    emit recordChanged();
}

void ListUserBeoordelItemRenderer::handleBeoordeling(const Value &value)
{
    // The value is matched against the ids of the choices, so null or an id outside the list ends
    // as -1, no button selected.
    const int index =
        m_hasData ? Utils::findValueIndex(m_evaluaties, QStringLiteral("id"), value) : -1;
    if (index != m_evaluatieIndex) {
        m_evaluatieIndex = index;
        emit recordChanged();
    }
}

void ListUserBeoordelItemRenderer::setBehandeld(bool on)
{
    updateData(QStringLiteral("behandeld"), on);
}

void ListUserBeoordelItemRenderer::tapEvaluatie(int index)
{
    // With index 1 selected, a tap on 1 passes -1, which finds no choice below and stores null; a
    // tap on 0 selects 0.
    selectEvaluatie(index == m_evaluatieIndex ? -1 : index);
}

void ListUserBeoordelItemRenderer::selectEvaluatie(int index)
{
    const Value choice = m_evaluaties.at(index);
    updateData(QStringLiteral("beoordeling"), choice.isRecord() ? choice["id"] : Value::null());
}

void ListUserBeoordelItemRenderer::handleOpmerking(QObject *anchor)
{
    // Made on first use and kept for later openings; as a child of the row it is destroyed with
    // it.
    if (!m_opmerkingCallout)
        m_opmerkingCallout = new OpmerkingCallout(this);
    // Opening again before a close adds no second connection, so one close stores the remark once.
    connect(m_opmerkingCallout, &TextCallout::closed, this,
            &ListUserBeoordelItemRenderer::opmerkingCloseHandler, Qt::UniqueConnection);
    m_opmerkingCallout->open(anchor);
    // The callout is reused while the row's record or remark may have changed, so the text is set
    // at each opening.
    m_opmerkingCallout->setOpmerking(opmerking());
}

void ListUserBeoordelItemRenderer::opmerkingCloseHandler(bool commit, const Value &data)
{
    // Ends the connection made for this opening; the next opening makes it again.
    disconnect(m_opmerkingCallout, &TextCallout::closed, this,
               &ListUserBeoordelItemRenderer::opmerkingCloseHandler);
    // A dismissal is no choice to delete: the remark stays. The done button stores the text,
    // an empty one included.
    if (commit && data.isRecord())
        updateData(QStringLiteral("opmerking"), data["text"].toString());
}

// ---- media row ----------------------------------------------------------------------------------

QString ListMediaRenderer::getMimeTypeIcon(const Value &mimeType, const Value &url)
{
    // A known MIME type decides at once; the address is consulted only when the type is absent or
    // not listed here.
    const QString type = mimeType.isString() ? mimeType.toString() : QString();
    if (type == QLatin1String("application/pdf"))
        return QStringLiteral("ImgPdf48");
    if (type == QLatin1String("application/msword"))
        return QStringLiteral("ImgDoc48");
    if (type == QLatin1String("application/powerpoint"))
        return QStringLiteral("ImgPpt48");
    if (type == QLatin1String("image/jpeg") || type == QLatin1String("image/png")
        || type == QLatin1String("image/gif"))
        return QStringLiteral("ImgPhotoPortrait");
    const QString address = url.isNullish() ? QString() : url.toString();
    const int dot = address.lastIndexOf(QLatin1Char('.'));
    // The dot stays in the ending and case is dropped: "plan.v2.PPTX" gives ".pptx" and so
    // ImgPpt48. An address without a dot gives an empty ending, which falls through to the
    // question mark.
    const QString ending = dot < 0 ? QString() : address.mid(dot).toLower();
    if (ending == QLatin1String(".docx"))
        return QStringLiteral("ImgDoc48");
    if (ending == QLatin1String(".pptx"))
        return QStringLiteral("ImgPpt48");
    if (ending == QLatin1String(".jpg") || ending == QLatin1String(".png")
        || ending == QLatin1String(".gif"))
        return QStringLiteral("ImgPhotoPortrait");
    return QStringLiteral("ICON_QUESTION");
}

void ListMediaRenderer::setDataVariant(const QVariant &v)
{
    m_data = fromQml(v);
    // Worked out before dataChanged, since icon, iconName and title are all read again on that one
    // signal.
    m_iconName =
        m_data.isRecord() ? getMimeTypeIcon(m_data["mime_type"], m_data["url"]) : QString();
    emit dataChanged();
}

QUrl ListMediaRenderer::icon() const
{
    // Without a record there is no picture name, and an empty URL is returned without asking
    // Assets.
    return m_iconName.isEmpty() ? QUrl() : Assets::picture(m_iconName);
}

QString ListMediaRenderer::title() const
{
    const QString name = m_data["name"].toString();
    return name.isEmpty() ? m_data["url"].toString() : name;
}
