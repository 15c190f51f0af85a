#pragma once

// Registers the QML types of Kelvoran.Assessment. Called once by whoever builds a QML engine.
void registerAssessmentQmlTypes();
