#pragma once

// The first view: runs the start-up chain and shows one status line per step; when the
// application is initialised it pushes the login view.

#include "runtime/view.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

class Init : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/InitUi.qml")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)

public:
    Q_INVOKABLE explicit Init(QObject *parent = nullptr);

    QString status() const { return m_status; }

signals:
    void statusChanged();

protected:
    void initialize() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    void setStatus(const QString &status);
    void onApplicationEvent(const QString &type);
    void listen(bool on);

    QString m_status;
    QMetaObject::Connection m_listening;
};
