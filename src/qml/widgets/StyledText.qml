import QtQuick
import Talvo

// A Text drawn in one of the theme's text styles:
//   StyledText { textStyle: AppThemeLight.bodyLargeGrey; text: "…" }
// `color` may still be set to override the style's colour.
// Screen readers read it as the text it shows; an empty one is not read.
Text {
    property textStyle textStyle: AppThemeLight.bodyMedium
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: text.length === 0
    font: textStyle.font
    color: textStyle.color
}
