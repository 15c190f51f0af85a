/*
 * Holds the flags behind the arrows and the swiping, and turns a reported offset into one of the
 * two hooks. Arrow changes wait for the commit pass; swipe changes act at once.
 */
#include "gestureview.h"

GestureView::GestureView(QObject *parent) : View(parent) {}

void GestureView::setShowNavigationControls(bool on)
{
    m_showNavigationControls = on;
    m_showNavigationControlsChanged = true;
    emit navigationControlsChanged();
    invalidateProperties();
}

void GestureView::setEnableSwiping(bool on)
{
    // Stop listening, and listen again when on: setting it twice never listens twice.
    m_swipeEnabled = on;
    m_swipeListening = on;
    emit enableSwipingChanged();
}

void GestureView::setButtonStyleName(const QString &name)
{
    if (name == m_buttonStyleName)
        return;
    m_buttonStyleName = name;
    emit buttonStyleNameChanged();
}

void GestureView::swipe(double offsetX)
{
    if (!m_swipeListening)
        return;
    // An offset of 0 calls neither hook.
    if (offsetX > 0)
        swipeRight();
    else if (offsetX < 0)
        swipeLeft();
}

void GestureView::commitProperties()
{
    View::commitProperties();
    if (m_showNavigationControlsChanged) {
        m_showNavigationControlsChanged = false;
        // Several sets before one pass collapse here: true, false, true leaves both flags equal,
        // so no signal goes out.
        if (m_arrowsShown != m_showNavigationControls) {
            m_arrowsShown = m_showNavigationControls;
            emit arrowsShownChanged();
        }
    }
}
