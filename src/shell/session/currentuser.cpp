#include "currentuser.h"

#include "namestyle.h"

Value CurrentUser::ticket = Value::null();
int CurrentUser::nameStyle = NameStyle::NAAMGEVING_WEERGAVE_INITIALEN_VOORNAAM;
