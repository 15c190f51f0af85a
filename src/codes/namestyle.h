#pragma once

// How person names are shown; the tenant picks one in a licence parameter.
class NameStyle
{
public:
    NameStyle() = delete;
    static constexpr int NAAMGEVING_WEERGAVE_VOORNAAM = 1;           // first name, no initials
    static constexpr int NAAMGEVING_WEERGAVE_INITIALEN = 2;          // initials, no first name
    static constexpr int NAAMGEVING_WEERGAVE_INITIALEN_VOORNAAM = 3; // both
};
