pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The birthday spinner of the person edit form: day, month and year wheels over the form's
// spinner date, which they set as they are turned.
RowLayout {
    id: ds
    required property UserEdit view
    // While the callout is open the wheels show the spinner's date.
    required property bool open
    readonly property date shown: ds.view.spinnerDate
    readonly property int maxYear: isNaN(ds.view.spinnerMaximum.getFullYear()) ? 2100 : ds.view.spinnerMaximum.getFullYear()
    spacing: Theme.spacing
    // The wheels follow the spinner's date (a wheel the user moved has lost its binding).
    function showDate() {
        year.value = shown.getFullYear()
        month.value = shown.getMonth() + 1
        day.value = shown.getDate()
    }
    onOpenChanged: if (open) showDate()
    function wheelsMoved() { ds.view.setSpinnerParts(day.value, month.value, year.value) }
    Connections { target: ds.view; function onSpinnerChanged() { if (ds.open) ds.showDate() } }
    // Narrower steps than the style's, so three wheels side by side leave room for
    // their values on a phone.
    component Step: Rectangle {
        required property string sign
        required property bool held
        implicitWidth: 30
        implicitHeight: Theme.touchTarget
        radius: Theme.radius
        color: held ? Qt.darker(Theme.lightGray, 1.15) : Theme.lightGray
        Text {
            anchors.centerIn: parent
            text: parent.sign
            font.pixelSize: Theme.fontTitle
            color: Theme.text
        }
    }
    component Wheel: SpinBox {
        id: wheel
        Layout.fillWidth: true
        implicitHeight: Theme.touchTarget
        editable: false
        font.pixelSize: Theme.fontNormal
        leftPadding: down.indicator.width + 2
        rightPadding: up.indicator.width + 2
        down.indicator: Step { x: 0; height: wheel.height; sign: "\u2212"; held: wheel.down.pressed }
        up.indicator: Step { x: wheel.width - width; height: wheel.height; sign: "+"; held: wheel.up.pressed }
        contentItem: Text {
            text: wheel.displayText
            font: wheel.font
            color: Theme.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onValueModified: ds.wheelsMoved()
    }
    Wheel { id: day; objectName: "dsDay"; from: 1; to: 31; Accessible.name: "Dag" }
    Wheel {
        id: month
        objectName: "dsMonth"
        from: 1; to: 12
        readonly property var names: ["jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"]
        textFromValue: function(value) { return names[value - 1] }
        Accessible.name: "Maand"
    }
    Wheel { id: year; objectName: "dsYear"; from: 1900; to: ds.maxYear; textFromValue: function(value) { return String(value) } Accessible.name: "Jaar" }
}
