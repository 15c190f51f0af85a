#pragma once

// The shared static functions of every subsystem. Never instantiated; split over several source
// files by concern. The collection and object functions come from CollectionUtils.

#include "collections.h"

class Utils : public CollectionUtils
{
public:
    Utils() = delete;
};
