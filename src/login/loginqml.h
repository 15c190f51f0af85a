#pragma once

// Registers the QML types of Kelvoran.Login. Called once by whoever builds a QML engine.
void registerLoginQmlTypes();
