#pragma once

// The first view: shows the start-up progress while the start-up chain runs.

#include "runtime/view.h"

#include <QtQml/qqmlregistration.h>

class Init : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/InitUi.qml")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    Q_INVOKABLE explicit Init(QObject *parent = nullptr);

    QString status() const { return m_status; }

signals:
    void statusChanged();

protected:
    void setStatus(const QString &status);

private:
    QString m_status;
};
