import QtQuick

// The heading above the choose list's rows; it scrolls with them.
Text {
    width: ListView.view ? ListView.view.width : implicitWidth
    bottomPadding: HomeStyle.margin
    text: "Waarmee wilt u beginnen?"
    font.pixelSize: HomeStyle.large
    color: HomeStyle.text
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
