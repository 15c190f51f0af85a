import QtQuick

// The maker's logo, at its own size, over the window until the first view is shown. Read only
// once start-up has had its turn and only while it shows: the first view is usually pushed before
// the first frame, and then the picture (and the image readers it loads) is never needed.
Image {
    objectName: "SplashScreenImage"
    property bool started: false
    source: started && visible ? "qrc:/Kelvoran/Shell/assets/logo_faded.svg" : ""
    fillMode: Image.Pad
    asynchronous: true
    // Qt 6.4's lint reads Qt.callLater as a property of unknown kind, not as the method it is.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(() => started = true)
    // qmllint enable type
}
