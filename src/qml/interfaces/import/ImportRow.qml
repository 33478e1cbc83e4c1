import QtQuick
import Talvo

// One row of the import preview's page: a section's heading with its count,
// or one of its lines. Ringed as the page's current row while the page has
// the keyboard.
Item {
    id: row

    required property int index
    // {section, heading, text} of the row, from the page.
    property var entry: ({ section: "", heading: false, text: "" })
    property Item focusSource: null
    property bool current: false

    readonly property string section: entry.section
    readonly property bool heading: entry.heading
    readonly property string text: entry.text

    objectName: heading ? "importSectionHeading" : "importSectionLine"
    // Read as a heading or a line of the list; the list gives its current
    // row the focus, so each row is read as it becomes current.
    Accessible.role: heading ? Accessible.Heading : Accessible.ListItem
    Accessible.name: text
    implicitHeight: label.implicitHeight + label.y + 4

    StyledText {
        id: label
        // A heading opens its section with room above it.
        y: row.heading && row.index > 0 ? 24 : 4
        width: row.width
        wrapMode: Text.Wrap
        textStyle: row.heading ? AppThemeLight.bodyLargeSemiBold : AppThemeLight.bodyMedium
        text: row.text
        // The row reads it.
        Accessible.ignored: true
    }

    FocusRing {
        target: label
        offset: 4
        radius: 4
        source: row.focusSource
        when: row.current
    }
}
