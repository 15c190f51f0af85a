import Kelvoran.Shell

FullScreenMessage {
    required property StatusError view
    notice: view
}
