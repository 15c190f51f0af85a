#pragma once

// The base of the login child screens: the frame (the chosen server's logo in a padded
// container, the info text, the content area) and the builders that append labels, buttons, a
// toggle switch, a row of four PIN fields or a list of server logos to the content area. A screen
// answers the login view only by bubbling events; BUTTON_CLICKED {id, data} asks it to show
// another child screen.
//
// The login view hands the screen its data record before the screen is first shown; the screen
// builds its children then (createChildren(), once), and a control it disables after use stays
// disabled for the life of the screen.

#include "logincontrols.h"
#include "loginevents.h"
#include "runtime/view.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class LoginBaseView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginBaseViewUi.qml")
    Q_PROPERTY(QQmlListProperty<LoginControl> content READ contentList NOTIFY contentChanged FINAL)
    Q_PROPERTY(LoginLabel *lbl_info READ lblInfo CONSTANT FINAL)
    Q_PROPERTY(LoginControl *logo_container READ logoContainer CONSTANT FINAL)
    Q_PROPERTY(QUrl logo READ logo NOTIFY logoChanged FINAL)
    // Whether logo is the chosen server's own picture; where it is not (or cannot be loaded),
    // the look writes logoName in its place.
    Q_PROPERTY(bool serverLogo READ hasServerLogo NOTIFY logoChanged FINAL)
    // The chosen server's name, or the application's while none is chosen.
    Q_PROPERTY(QString logoName READ logoName NOTIFY logoChanged FINAL)
    Q_PROPERTY(bool logoClickEnabled READ logoClickEnabled NOTIFY logoClickEnabledChanged FINAL)

public:
    static const QString &BUTTON_CLICKED;

    Q_INVOKABLE explicit LoginBaseView(QObject *parent = nullptr);

    // The info text; it reaches lbl_info at the next commit pass.
    void setInfo(const QString &text);
    void setLogoClickEnabled(bool on);
    bool logoClickEnabled() const { return m_logoClickEnabled; }
    // Shows the chosen server's logo when its entry of the server list has an image.
    void setWebserviceLogo();

    LoginLabel *lblInfo() const { return m_lblInfo; }
    LoginControl *logoContainer() const { return m_logoContainer; }
    QUrl logo() const { return m_logo; }
    bool hasServerLogo() const { return m_serverLogo; }
    QString logoName() const { return m_logoName; }

    QList<LoginControl *> content() const { return m_content; }
    QQmlListProperty<LoginControl> contentList()
    {
        return readOnlyList<LoginControl>(this, &m_content);
    }
    void clearContent();

    LoginLabel *addLabel(const QString &text);
    LoginButton *addButton(const QString &label, const QString &viewId = QString(),
                           bool primary = true);
    LoginToggleSwitch *addToggleSwitch(const QString &label, const QString &dataField);
    // The row of four one-digit fields; fields() lists them from left to right.
    LoginPinRow *addPINTextInputs(std::function<void()> onChange = nullptr, bool enabled = true);
    LoginList *addServerSelector(const List &items);
    // Appends any control (the screens' own fields and lists).
    template<typename T>
    T *append(T *control)
    {
        control->setParent(this);
        m_content.append(control);
        emit contentChanged();
        return control;
    }

    // Builds the children once; called when the screen is first shown in a stack or pushed.
    Q_INVOKABLE void createChildren();
    bool childrenCreated() const { return m_childrenCreated; }

    // The tap on the logo container.
    Q_INVOKABLE void logoTapped();

signals:
    void contentChanged();
    void logoChanged();
    void logoClickEnabledChanged();

protected:
    // The screen's children; the base builds nothing.
    virtual void buildChildren() {}
    // After the children exist and the first commit pass ran.
    virtual void creationComplete() {}
    virtual void initLoginData() {}
    virtual void clearLoginData() {}
    void handleButtonClicked(const QString &id, const Value &data = Value::null());
    void commitProperties() override;
    void initialize() override;

    // The screen's data record (an empty record when none was handed in).
    Record dataRecord();

private:
    QList<LoginControl *> m_content;
    LoginLabel *m_lblInfo;
    LoginControl *m_logoContainer;
    QUrl m_logo;
    bool m_serverLogo = false;
    QString m_logoName;
    QString m_info;
    bool m_infoChanged = false;
    bool m_logoClickEnabled = false;
    bool m_childrenCreated = false;
};
