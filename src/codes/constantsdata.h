#pragma once

// The literal rows of the lookup tables of Constants, and how a table is built from them.
// Internal to the code tables.

#include "value.h"

#include <QtGlobal>

#include <optional>
#include <span>

struct LookupRow
{
    std::optional<int> code = std::nullopt;      // absent in a row that stands for no value
    const char *text = nullptr;                  // label (or name), UTF-8
    std::optional<quint32> color = std::nullopt; // 24-bit RGB
    std::optional<quint32> alternateColor = std::nullopt;
    const char *colorText = nullptr; // a colour written as "#RRGGBB"
    const char *icon = nullptr;      // a picture name of the catalogue, or a bullet name
    const char *prefix = nullptr;
    const char *type = nullptr;
};

struct LookupTable
{
    const char *name;
    const char *codeField; // "id", or "value"
    const char *textField; // "label", or "name"
    std::span<const LookupRow> rows;
};

std::span<const LookupTable> constantsLookupTables();

// A new observable list of new plain records, one per row, in row order; fields in the order
// code, text, color, alternate_color, icon, prefix, type, each only where the row has it.
List buildLookupTable(const LookupTable &table);
// A copy of its own (list and records) of the table of that name, every table of Constants
// being built once, at the first read of any of them; an empty observable list for an
// unknown name.
List lookupTableCopy(const char *name);
