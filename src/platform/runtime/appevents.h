#pragma once

// The application-wide event source: the start-up chain raises its named events here and any
// view may listen.

#include <QObject>
#include <QString>

class ApplicationEvents : public QObject
{
    Q_OBJECT
public:
    static ApplicationEvents *instance();
    static void raise(const QString &type);

signals:
    void raised(const QString &type);

private:
    using QObject::QObject;
};
