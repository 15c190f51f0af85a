#pragma once

// Registers the QML types of Kelvoran.Shell. Called once by whoever builds a QML engine.
void registerShellQmlTypes();
