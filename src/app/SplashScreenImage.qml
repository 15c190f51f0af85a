import QtQuick

// The maker's logo, at its own size, over the window until the first view is shown.
Image {
    objectName: "SplashScreenImage"
    source: "qrc:/Kelvoran/Shell/assets/logo_faded.svg"
    fillMode: Image.Pad
    asynchronous: true
}
