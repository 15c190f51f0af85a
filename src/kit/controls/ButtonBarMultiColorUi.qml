import QtQuick
import Kelvoran.Kit

// Draws a ButtonBarMultiColor with NoCornerRadiusButtonBarSkin. Give it a bar of your own
// (`bar: view.evaluationBar`) or set the default one's properties (`bar.dataProvider: ["V", "X"]`).
// Assistive technology meets it as a named group of check boxes, one per button.
Item {
    id: root
    property ButtonBarMultiColor bar: ButtonBarMultiColor {}
    property alias skin: skin
    property string accessibleName: ""

    implicitWidth: skin.implicitWidth
    implicitHeight: skin.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: accessibleName

    NoCornerRadiusButtonBarSkin {
        id: skin
        anchors.fill: parent
        host: root.bar
    }
    Binding { target: root.bar; property: "skin"; value: skin }
    // The buttons stand before the bar's creation completes, so its default colours reach them.
    Component.onCompleted: {
        skin.ensureButtons()
        root.bar.creationComplete()
    }
}
