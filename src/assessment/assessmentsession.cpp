#include "assessmentsession.h"

namespace {
Value s_licenseId;
Value s_userLicenseId;
Value s_parameters;
} // namespace

Value AssessmentSession::licenseId() { return s_licenseId; }
Value AssessmentSession::userLicenseId() { return s_userLicenseId; }

Value AssessmentSession::parameter(int id, const Value &defaultValue)
{
    for (const Value &p : s_parameters.toList().items())
        if (p["parameter"].toInt() == id && !p["value"].isNullish() && !p["value"].toString().isEmpty())
            return p["value"];
    return defaultValue;
}

void AssessmentSession::setParameters(const Value &parameters) { s_parameters = parameters; }
