/*
 * Shows one child view at a time and keeps the tab selection in step with it. Tab taps, swipes and
 * the next and previous calls all end in showView(), which builds the child, swaps it in, asks for
 * the fade and dispatches VIEW_CHANGED. The views and the tab records are appended together, so
 * one index serves both lists. Hiding the tab bar takes a separate route: the setter records the
 * wish and commitProperties() applies it.
 */
#include "stackview.h"

#include <QMetaMethod>

const QString StackView::VIEW_CHANGED = QStringLiteral("VIEW_CHANGED");

StackView::StackView(QObject *parent) : GestureView(parent), m_header(new LoginGroup(this))
{
    m_header->setObjectName(QStringLiteral("header"));
    // A stack has neither arrows nor swipe until its owner switches them on after creation.
    setShowNavigationControls(false);
    setEnableSwiping(false);
    validateNow();
    m_tabModel.setList(m_tabs, {QStringLiteral("label")});
}

// A null view is ignored and takes up no index. The title is copied into the tab record here, so a
// later title change does not reach the tab.
void StackView::addView(View *view)
{
    if (!view)
        return;
    view->setParent(this);
    m_views.append(view);
    m_tabs.append(Record{{QStringLiteral("label"), view->title()}});
}

void StackView::showView(int index)
{
    // The index starts at 0 before anything is shown, so the index alone would make the first
    // showView(0) do nothing.
    if (index == m_selectedIndex && m_current)
        return;
    if (m_selectedIndex != index) {
        m_selectedIndex = index;
        emit currentIndexChanged();
    }
    // For an index outside the list the current child stays, although the index has been stored
    // and VIEW_CHANGED is still dispatched.
    if (index >= 0 && index < m_views.size() && m_views.at(index)) {
        View *child = m_views.at(index);
        // The method is looked up by name, so a child without it is simply skipped. The call
        // happens on every showing, not just the first, and finishes before the child is
        // announced.
        const int creator = child->metaObject()->indexOfMethod("createChildren()");
        if (creator >= 0)
            child->metaObject()->method(creator).invoke(child, Qt::DirectConnection);
        if (m_current != child) {
            // A child that leaves the views area may let go of what it drew over the stage.
            if (View *old = m_current) {
                const int leaving = old->metaObject()->indexOfMethod("leftStage()");
                if (leaving >= 0)
                    old->metaObject()->method(leaving).invoke(old, Qt::DirectConnection);
            }
            m_current = child;
            emit currentViewChanged();
        }
        m_faded = child;
        emit fadeIn(child);
        if (m_selectedTab != index) {
            m_selectedTab = index;
            emit selectedTabChanged();
        }
    }
    dispatchEvent(VIEW_CHANGED);
}

void StackView::showNextView()
{
    int target = m_selectedIndex + 1;
    if (target >= m_views.size())
        target = 0;
    showView(target);
}

void StackView::showPreviousView()
{
    // Steps back with wrap-around: with three views, index 0 leads to 2.
    int target = m_selectedIndex - 1;
    if (target < 0)
        target = int(m_views.size()) - 1;
    showView(target);
}

View *StackView::getView(int index) const
{
    return index >= 0 && index < m_views.size() ? m_views.at(index).data() : nullptr;
}

// Cuts everything up to the last "::", so "Login::PinView" becomes "PinView".
QString StackView::className(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const int colons = name.lastIndexOf(QStringLiteral("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

View *StackView::findView(const QString &name) const
{
    for (const QPointer<View> &view : m_views)
        if (view && className(view) == name)
            return view;
    return nullptr;
}

int StackView::findViewIndex(const View *view) const
{
    // The null test matters because a destroyed view leaves a null entry behind, which a null
    // argument would otherwise match.
    for (int i = 0; i < m_views.size(); ++i)
        if (view && m_views.at(i) == view)
            return i;
    return -1;
}

QList<View *> StackView::views() const
{
    QList<View *> out;
    for (const QPointer<View> &view : m_views)
        out.append(view.data());
    return out;
}

void StackView::tabTapped(int index)
{
    if (index >= 0 && index < m_views.size())
        showView(index);
}

void StackView::setShowButtonBar(bool on)
{
    m_showButtonBar = on;
    m_showButtonBarChanged = true;
    emit showButtonBarChanged();
    invalidateProperties();
}

void StackView::startEffect()
{
    if (m_faded)
        emit fadeIn(m_faded);
}

void StackView::commitProperties()
{
    GestureView::commitProperties();
    if (m_showButtonBarChanged) {
        m_showButtonBarChanged = false;
        // Switching the bar off and on again before the commit leaves the shown state as it was,
        // so buttonBarShownChanged() is not raised.
        if (m_buttonBarShown != m_showButtonBar) {
            m_buttonBarShown = m_showButtonBar;
            emit buttonBarShownChanged();
        }
    }
}

QString StackView::uiUrlOf(QObject *view) const
{
    return view ? View::uiUrl(view->metaObject()) : QString();
}
