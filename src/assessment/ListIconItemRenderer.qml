import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell
import Kelvoran.Kit

// A participant of the trainee picker: a check box (only in a list that allows several picks),
// the photo, the name with the employee number, and the licence.
HomeRow {
    id: row
    required property SearchUsers panel
    required property int index
    required property var model
    readonly property string title: model.title || ""
    readonly property string sub_title: model.sub_title || ""
    readonly property string photo: model.icon || ""
    // Qt 6.4's lint types the list of picked rows as a QVariantList, which lacks JavaScript's
    // array methods; at run time it is a JavaScript array.
    // qmllint disable type
    readonly property bool picked: panel.selectedIndices.indexOf(index) >= 0
    // qmllint enable type
    selectedRow: picked
    accessibleName: title
    accessibleDescription: sub_title
    Accessible.checkable: panel.allowMultipleSelection
    Accessible.checked: picked
    onClicked: panel.rowClicked(index)

    RowLayout {
        anchors.fill: parent
        spacing: HomeStyle.margin
        // Made only in a list that allows several picks: most lists show none.
        Loader {
            active: row.panel.allowMultipleSelection
            visible: active
            Component.onCompleted: setSource("qrc:/Kelvoran/Assessment/RowPickBox.qml", {row: row})
        }
        Image {
            objectName: "icon"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            sourceSize.width: 80
            sourceSize.height: 80
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            source: row.photo !== "" ? row.photo : Assets.picture("ImgPhotoPortrait")
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // A name too long for one line takes a second, so the employee number stays readable.
            Label { objectName: "title"; Layout.fillWidth: true; text: row.title; font.pixelSize: HomeStyle.normal; font.bold: true; color: HomeStyle.text; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
            Label { objectName: "labelSubTitle"; Layout.fillWidth: true; text: row.sub_title; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideRight; Accessible.ignored: true }
        }
    }
}
