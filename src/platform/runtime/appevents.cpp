/*
 * Keeps one event source as the application object's child; once that is destroyed, the next call
 * makes another.
 */
#include "appevents.h"

#include <QCoreApplication>
#include <QPointer>

ApplicationEvents *ApplicationEvents::instance()
{
    static QPointer<ApplicationEvents> source;
    if (!source)
        source = new ApplicationEvents(QCoreApplication::instance());
    return source;
}

void ApplicationEvents::raise(const QString &type)
{
    emit instance()->raised(type);
}
