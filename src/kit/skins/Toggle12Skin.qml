import QtQuick

// A toggle switch labelled "1" when on and "2" when off.
ToggleSwitchSkin {
    selectedLabel: "1"
    unselectedLabel: "2"
}
