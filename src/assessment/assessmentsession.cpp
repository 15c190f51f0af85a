/*
 * Forwards each call to the static session holders and keeps nothing itself, so reads follow the
 * current login; a nullish default becomes an empty string before the parameter lookup.
 */
#include "assessmentsession.h"

#include "currentlicense.h"
#include "currentuser.h"
#include "licenseparameters.h"

Value AssessmentSession::licenseId()
{
    return CurrentLicense::id;
}
Value AssessmentSession::userLicenseId()
{
    return CurrentUser::licenseId;
}

Value AssessmentSession::parameter(int id, const Value &defaultValue)
{
    return LicenseParameters::get(id,
                                  defaultValue.isNullish() ? QString() : defaultValue.toString());
}

void AssessmentSession::setParameters(const Value &parameters)
{
    LicenseParameters::parameters = parameters;
}
