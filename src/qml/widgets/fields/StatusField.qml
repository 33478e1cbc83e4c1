pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// The "Statut" label over one choice chip per status. The chip of `status`
// is selected; a tap on another one emits `chosen`, and the screen decides
// where the value goes.
//
//   StatusField { status: MediaFormProvider.statut; onChosen: (s) => MediaFormProvider.setStatut(s) }
Column {
    id: field

    // The statuses offered: StatusLabels.all, or StatusLabels.library.
    property var statuses: StatusLabels.all
    property int status: StatusEnum.Finished
    // Chips named after their place ("statusChip0", …) rather than all
    // "statusChip".
    property bool numberedChips: false
    readonly property alias chips: repeater

    signal chosen(int status)

    spacing: 8

    StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: "Statut"
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            id: repeater
            model: field.statuses
            AppChip {
                // A value of the form: Enter submits it.
                enterPresses: false
                required property int index
                required property var modelData
                objectName: field.numberedChips ? "statusChip" + index : "statusChip"
                text: modelData.label
                choice: true
                selected: field.status === modelData.status
                onClicked: {
                    if (!selected)
                        field.chosen(modelData.status)
                }
            }
        }
    }
}
