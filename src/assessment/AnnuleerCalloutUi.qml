import QtQuick
import Kelvoran.Assessment

// The cancel callout: the reason of the cancellation.
TextCalloutFrame {
    doneText: "Moment annuleren"
    closeText: "Terug"
}
