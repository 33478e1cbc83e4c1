import QtQuick
import QtQuick.Controls

// Placeholder until the dialog is built. API: open(); signal confirmed()
// ("Annuler l'ajout": the caller then closes its screen).
Dialog {
    signal confirmed()
}
