#pragma once

// The rows of ObjectTypes::NAMES as literal data. Internal to the code tables.

#include <span>

struct ObjectTypeRow
{
    int id;
    const char *label; // untranslated
};

std::span<const ObjectTypeRow> objectTypeRows();
