#pragma once

// A view whose content area stands between a "<" and a ">" arrow and that turns a horizontal
// swipe into one of two hooks: "<" and a swipe towards the right call swipeRight(), ">" and a
// swipe towards the left call swipeLeft(). Both hooks are empty here.

#include "runtime/view.h"

#include <QtQml/qqmlregistration.h>

class GestureView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/GestureViewUi.qml")
    Q_PROPERTY(bool showNavigationControls READ showNavigationControls WRITE
                   setShowNavigationControls NOTIFY navigationControlsChanged FINAL)
    Q_PROPERTY(bool arrowsShown READ arrowsShown NOTIFY arrowsShownChanged FINAL)
    Q_PROPERTY(bool enableSwiping READ enableSwiping WRITE setEnableSwiping NOTIFY
                   enableSwipingChanged FINAL)
    Q_PROPERTY(bool swipeListening READ swipeListening NOTIFY enableSwipingChanged FINAL)
    Q_PROPERTY(QString buttonStyleName READ buttonStyleName WRITE setButtonStyleName NOTIFY
                   buttonStyleNameChanged FINAL)

public:
    Q_INVOKABLE explicit GestureView(QObject *parent = nullptr);

    bool showNavigationControls() const { return m_showNavigationControls; }
    void setShowNavigationControls(bool on);
    // Whether the arrows are drawn now (the flag as the last commit pass applied it).
    bool arrowsShown() const { return m_arrowsShown; }

    bool enableSwiping() const { return m_swipeEnabled; }
    void setEnableSwiping(bool on);
    bool swipeListening() const { return m_swipeListening; }

    QString buttonStyleName() const { return m_buttonStyleName; }
    // Takes effect only before the view builds its children (its look is made).
    void setButtonStyleName(const QString &name);

    // The look reports a finished horizontal swipe with its offset; ignored while not listening.
    Q_INVOKABLE void swipe(double offsetX);
    Q_INVOKABLE void leftArrowClicked() { swipeRight(); }
    Q_INVOKABLE void rightArrowClicked() { swipeLeft(); }

signals:
    void navigationControlsChanged();
    void arrowsShownChanged();
    void enableSwipingChanged();
    void buttonStyleNameChanged();

protected:
    virtual void swipeLeft() {}
    virtual void swipeRight() {}
    void commitProperties() override;

private:
    bool m_showNavigationControls = true;
    bool m_showNavigationControlsChanged = false;
    bool m_arrowsShown = true;
    bool m_swipeEnabled = true;
    bool m_swipeListening = true;
    QString m_buttonStyleName = QStringLiteral("light-gray");
};
