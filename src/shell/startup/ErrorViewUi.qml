import Kelvoran.Shell

FullScreenMessage {
    required property ErrorView view
    notice: view
}
