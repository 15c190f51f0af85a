import QtQuick

// ContainerRoundedSkin with a border along the rounded rectangle.
ContainerRoundedSkin {
    borderColor: Theme.border
    borderWidth: 1
}
