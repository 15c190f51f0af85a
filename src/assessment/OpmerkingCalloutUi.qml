import QtQuick
import Kelvoran.Assessment

// The remark callout.
TextCalloutFrame {
    doneText: "Opslaan"
    closeText: "Sluiten"
}
