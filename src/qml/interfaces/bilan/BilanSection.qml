import QtQuick
import Talvo

// One part of the Bilan: a short heading over its content.
Column {
    id: section

    property string title: ""
    default property alias content: body.data

    spacing: 12
    Accessible.role: Accessible.Grouping
    Accessible.name: section.title

    StyledText {
        objectName: "bilanSectionTitle"
        width: parent.width
        textStyle: AppThemeLight.bodyLargeSemiBold
        text: section.title
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Column {
        id: body
        width: parent.width
        spacing: 8
    }
}
