#pragma once

// The roles of the home view's panels that a test may replace: the trainee picker of the road
// from a profile and the assessment panel. The home view drives them through these types only
// (setters, save, cancel) and hears them by their named events, so the view and the panels meet
// at a checked protocol; the panels (SearchMomentUsers, Beoordelen) and the tests' stand-ins
// implement it.

#include "runtime/component.h"
#include "usersearchpanel.h"
#include "value.h"

#include <QString>

// The trainee picker: a user search that also takes the profile moment and the assignment whose
// participants it lists. It is a second face of the search panel, not an object of its own.
class TraineePicker
{
public:
    // The search panel this picker is.
    virtual UserSearchPanel *searchPanel() = 0;
    // The profile moment; only stored.
    virtual void setProfiel(const Value &record) = 0;
    // The assignment; the participants are asked for it at once.
    virtual void setOpdracht(const Value &record) = 0;

protected:
    ~TraineePicker() = default;
};

// The assessment panel: the last step of both roads.
class AssessmentPanel : public Component
{
    Q_OBJECT

public:
    // Plain events without data that do not bubble.
    static inline const QString EVENT_SAVED = QStringLiteral("saved");
    static inline const QString EVENT_SAVE_CALLED = QStringLiteral("saveCalled");
    static inline const QString EVENT_VALUES_CHANGED = QStringLiteral("valuesChanged");
    static inline const QString EVENT_LOADING = QStringLiteral("loading");
    static inline const QString EVENT_CANCELLED = QStringLiteral("cancelled");

    using Component::Component;

    // The home view's own trainee list (the panel writes into those very records), or null.
    virtual void setUserData(const Value &list) = 0;
    // The assignment, handed on every entry of the assessment step.
    virtual void setOpdrachtData(const Value &record) = 0;
    virtual void setProfiel(const Value &record) = 0;
    // While a save runs the home view holds its tabs and its choose list.
    virtual bool saveRunning() const = 0;
    // Finishes the practice moment (or, with cancel, cancels it with the note already given).
    virtual void save(bool cancel = false) = 0;
    // Cancels the practice moment with the note.
    virtual void cancel(const QString &text) = 0;
};
