import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The chosen server's name, written where its logo would stand.
Text {
    id: logoName
    required property LoginBaseView view
    objectName: "logoName"
    text: logoName.view.logoName
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    fontSizeMode: Text.VerticalFit
    minimumPixelSize: 12
    font.pixelSize: Theme.fontLarge
    font.bold: true
    font.family: Theme.fontFamily
    color: Theme.text
    Accessible.ignored: true
}
