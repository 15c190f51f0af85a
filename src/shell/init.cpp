/*
 * Keeps the start-up status text, in Dutch, and emits statusChanged when a different text arrives.
 */
#include "init.h"

Init::Init(QObject *parent) : View(parent), m_status(QStringLiteral("Een ogenblik geduld a.u.b..."))
{
    setTitle(QStringLiteral("Initialiseren"));
}

void Init::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}
