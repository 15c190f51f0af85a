#pragma once

// The view opened after login until the home view takes its place: who is logged in, for which
// tenant, and the logout, which pops every view and starts a new login view.

#include "runtime/view.h"

#include <QtQml/qqmlregistration.h>

class AfterLoginView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/AfterLoginViewUi.qml")
    Q_PROPERTY(QString entityName READ entityName CONSTANT)
    Q_PROPERTY(QString licenseName READ licenseName CONSTANT)

public:
    Q_INVOKABLE explicit AfterLoginView(QObject *parent = nullptr);

    QString entityName() const;
    QString licenseName() const;
    Q_INVOKABLE void logout();
};
