import QtQuick

// A toggle switch labelled "I" when on and "0" when off.
ToggleSwitchSkin {
    selectedLabel: "I"
    unselectedLabel: "0"
}
