import QtQuick
import Talvo

// A block of the About screen: a heading over its lines.
Column {
    id: section
    property string heading: ""
    spacing: 8

    StyledText {
        textStyle: AppThemeLight.bodyLargeSemiBold
        text: section.heading
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
