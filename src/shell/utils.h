#pragma once

// The shared static functions of every subsystem. Never instantiated; split over several source
// files by concern. The collection and object functions come from CollectionUtils.

#include "collections.h"

class Notifier;

class Utils : public CollectionUtils
{
public:
    Utils() = delete;

    // Notices
    // The one notice panel of the application, made at the first use of either function.
    static Notifier *notifier();
    // Raises a notice (a record: type, title, message, date, icon) on the panel, which moves into
    // the active view. Without a notice it only reopens the panel; with show false nothing is
    // shown. A notice repeating the newest one within a second is dropped. See Notifier::raise.
    static void notify(const Value &notice = Value::null(), bool show = true);
    // End of notices
};
