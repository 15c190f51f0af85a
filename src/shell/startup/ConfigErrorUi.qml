import Kelvoran.Shell

FullScreenMessage {
    required property ConfigError view
    notice: view
}
