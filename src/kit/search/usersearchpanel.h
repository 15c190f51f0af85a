#pragma once

// A user search as the view that hosts it sees it: the settings it is given, the picks it hands
// out and takes back, one pick or several, and the event that the pick changed. The user search
// and the trainee picker are such panels; the home view holds them by this type, so a renamed
// setter no longer compiles where it would silently do nothing, and a test puts a stand-in of its
// own in their place.

#include "runtime/component.h"
#include "value.h"

class UserSearchPanel : public Component
{
    Q_OBJECT

public:
    // Sent (without data) when the user changed the pick; selectedItems() holds it.
    static inline const QString EVENT_USER_SELECTED = QStringLiteral("userSelected");

    using Component::Component;

    // The settings record {placeHolder, searchColumns, searchFunction}.
    virtual void setData(const Value &settings) = 0;
    // The picked records themselves (the panel's own rows).
    virtual List selectedItems() const = 0;
    // Replaces the pick (null allowed) without "userSelected".
    virtual void setSelectedItems(const Value &items) = 0;
    virtual void setAllowMultipleSelection(bool on) = 0;
};
