#pragma once

// The platform's types as QML sees them (Kelvoran.Platform). Views, components (nameless, since
// QML has a Component of its own) and the navigator take the macros themselves; the list model and
// Qt's property map are described here, since their classes cannot. None of them is made from QML.

#include "listmodel.h"

#include <QQmlPropertyMap>
#include <QtQml/qqml.h>

struct ValueListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ValueListModel)
    QML_NAMED_ELEMENT(ValueListModel)
    QML_UNCREATABLE("made in C++")
};

// The picture catalogue hands its pictures to the looks as a property map.
struct PropertyMapForeign
{
    Q_GADGET
    QML_FOREIGN(QQmlPropertyMap)
    QML_ANONYMOUS
};

// Registers the QML types of Kelvoran.Platform. Called once by whoever builds a QML engine (the
// shell's registration calls it).
void registerPlatformQmlTypes();
