#pragma once

// The framework's stacked child-view container (distinct from Qt Quick's StackView, hence its
// QML name ChildViewStack): an ordered list of child views of which exactly one is shown in the
// views area, a tab bar with the children's titles, and a 400 ms fade-in of each newly shown
// child. Children are only ever added and live as long as the stack; they become QObject
// children of the stack, so their bubbling events climb through it to the stack's owner.
//
// A child that has an invokable createChildren() builds its children when it is first shown, and
// one with an invokable leftStage() hears when another child takes its place.

#include "gestureview.h"
#include "listmodel.h"
#include "logincontrols.h"
#include "value.h"

#include <QPointer>

class StackView : public GestureView
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChildViewStack)
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/StackViewUi.qml")
    Q_PROPERTY(View *currentView READ currentView NOTIFY currentViewChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged FINAL)
    Q_PROPERTY(QObject *buttonBar READ buttonBarModel CONSTANT FINAL)
    Q_PROPERTY(LoginGroup *header READ header CONSTANT FINAL)
    Q_PROPERTY(bool showButtonBar READ showButtonBar WRITE setShowButtonBar NOTIFY
                   showButtonBarChanged FINAL)
    Q_PROPERTY(bool buttonBarShown READ buttonBarShown NOTIFY buttonBarShownChanged FINAL)
    Q_PROPERTY(QString buttonBarStyleName READ buttonBarStyleName CONSTANT FINAL)
    Q_PROPERTY(int buttonBarHeight READ buttonBarHeight CONSTANT FINAL)
    Q_PROPERTY(int effectDuration READ effectDuration CONSTANT FINAL)

public:
    static const QString VIEW_CHANGED;

    Q_INVOKABLE explicit StackView(QObject *parent = nullptr);

    void addView(View *view);
    Q_INVOKABLE void showView(int index);
    Q_INVOKABLE void showNextView();
    Q_INVOKABLE void showPreviousView();
    // The child at that index (null outside the list); the look reads its children by index.
    Q_INVOKABLE View *getView(int index) const;
    View *findView(const QString &className) const;
    int findViewIndex(const View *view) const;
    View *currentView() const { return m_current; }
    int currentIndex() const { return m_selectedIndex; }
    int numViews() const { return int(m_views.size()); }
    QList<View *> views() const;

    // The tab list: one record {label} per added view, the view's title when it was added.
    List tabs() const { return m_tabs; }
    QObject *buttonBarModel() { return &m_tabModel; }
    // The header: the row that holds the tab bar, into which an owner may put more controls
    // beside it (drawn after the tabs, at their own width, without a gap). It takes room while
    // the tab bar is shown or it holds a control.
    LoginGroup *header() const { return m_header; }
    // The tab selected now (-1 before the first child is shown).
    int selectedTab() const { return m_selectedTab; }
    // A tap on the tab bar's tab at that index.
    Q_INVOKABLE void tabTapped(int index);

    bool showButtonBar() const { return m_showButtonBar; }
    void setShowButtonBar(bool on);
    bool buttonBarShown() const { return m_buttonBarShown; }
    QString buttonBarStyleName() const { return QStringLiteral("noCornerButtonBar"); }
    int buttonBarHeight() const { return 43; }
    int effectDuration() const { return 400; }

    // Plays the fade again on the child it last faded in.
    Q_INVOKABLE void startEffect();
    // The address of a child's look.
    Q_INVOKABLE QString uiUrlOf(QObject *view) const;
    // The unqualified class name findView compares with.
    static QString className(const QObject *object);

signals:
    void currentViewChanged();
    void currentIndexChanged();
    void selectedTabChanged();
    void showButtonBarChanged();
    void buttonBarShownChanged();
    // The look fades this child in from transparent to opaque.
    void fadeIn(View *view);

protected:
    void swipeLeft() override { showNextView(); }
    void swipeRight() override { showPreviousView(); }
    void commitProperties() override;

private:
    QList<QPointer<View>> m_views;
    List m_tabs = List::observable();
    ValueListModel m_tabModel;
    LoginGroup *m_header;
    QPointer<View> m_current;
    QPointer<View> m_faded;
    int m_selectedIndex = 0;
    int m_selectedTab = -1;
    bool m_showButtonBar = true;
    bool m_showButtonBarChanged = false;
    bool m_buttonBarShown = true;
};
