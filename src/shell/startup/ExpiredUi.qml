import Kelvoran.Shell

FullScreenMessage {
    required property Expired view
    notice: view
    buttonText: "Contact opnemen"
}
