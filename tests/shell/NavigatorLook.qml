import QtQuick

// The look of the navigator test's views.
Item {
    property QtObject view
}
