/*
 * Defines the assessment panel's log category, under the same "kelvoran.*" rule.
 */
#include "assessmentlog.h"

Q_LOGGING_CATEGORY(lcAssessment, "kelvoran.assessment")
