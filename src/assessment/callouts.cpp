/*
 * Runs a text pop-over from opening to closing. open() builds the look once through makeItem();
 * done() and dismiss() both end in close(), which reports the outcome and then empties the text.
 * OpmerkingCallout prefills that text through a flagged value.
 */
#include "callouts.h"

#include "assessmentlog.h"
#include "runtime/guard.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

TextCallout::TextCallout(QObject *parent) : Component(parent) {}

TextCallout::~TextCallout()
{
    // setParentItem() sets only the visual parent, so the item is deleted here; the QPointer is
    // null if it went earlier.
    delete m_item.data();
}

void TextCallout::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void TextCallout::open(QObject *anchor)
{
    m_anchor = qobject_cast<QQuickItem *>(anchor);
    makeItem();
    m_open = true;
    emit openedChanged();
}

void TextCallout::done()
{
    if (m_open)
        close(true, doneData());
}

void TextCallout::dismiss()
{
    if (m_open)
        close(false);
}

void TextCallout::close(bool commit, const Value &data)
{
    // Cleared before the signals, so a listener that calls done() or dismiss() causes no second
    // close.
    m_open = false;
    emit openedChanged();
    emit closed(commit, data);
    // The next opening starts empty, whichever button closed it.
    setText(QString());
}

void TextCallout::makeItem()
{
    if (m_item || !m_anchor || !m_anchor->window())
        return;
    QQmlEngine *engine = qmlEngine(m_anchor);
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(QString::fromLatin1(uiUrl())));
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("callout"), QVariant::fromValue(this)}});
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        qCWarning(lcAssessment, "callout: %s", qPrintable(component.errorString()));
        delete made;
        return;
    }
    item->setParentItem(m_anchor->window()->contentItem());
    m_item = item;
}

void OpmerkingCallout::setOpmerking(const QString &text)
{
    m_opmerking = text;
    // Flagged even for an unchanged text: close() emptied the text area, so the same remark must
    // be filled in again.
    m_opmerkingChanged = true;
    invalidateProperties();
}

void OpmerkingCallout::commitProperties()
{
    if (m_opmerkingChanged) {
        m_opmerkingChanged = false;
        setText(m_opmerking);
    }
}
