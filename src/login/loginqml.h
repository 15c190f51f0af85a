#pragma once

#include <QStringList>

// Registers the QML types of Kelvoran.Login. Called once by whoever builds a QML engine.
void registerLoginQmlTypes();

// The looks of the login screens' control kinds, which a control loads by address when it is
// first drawn; an engine may compile them ahead.
QStringList loginControlLooks();
