#pragma once

// Registers the QML types of Kelvoran.Kit. Called once by whoever builds a QML engine.
void registerKitQmlTypes();
