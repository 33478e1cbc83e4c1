import QtQuick
import Talvo

// A Text drawn in one of the theme's text styles:
//   StyledText { textStyle: AppThemeLight.bodyLargeGrey; text: "…" }
// `color` may still be set to override the style's colour.
Text {
    property textStyle textStyle: AppThemeLight.bodyMedium
    font: textStyle.font
    color: textStyle.color
}
