import QtQuick
import QtQuick.Controls
import Talvo

// The theme's text field: white fill, pill outline (radius 78) in
// 0xFFEBECEE in every state, bodyLarge text. The hint (placeholderText)
// is white as the theme has it; `customDecoration: true` gives the
// screens' decoration instead: radius 20 and a 0xFF576067 hint.
// `errorText`, when not empty, turns the outline red and shows under the
// field (the field's height grows by the error line). `leading` and
// `trailing` take one item each, centred in a 48-wide slot.
//
//   AppTextField { placeholderText: "Titre"; customDecoration: true
//                  errorText: form.titleError; trailing: InternalIcon { icon: AppIconsWidgets.search } }
TextField {
    id: field

    property bool customDecoration: false
    property string errorText: ""
    property Item leading: null
    property Item trailing: null
    property textStyle textStyle: AppThemeLight.bodyLarge
    readonly property bool hasError: errorText !== ""
    readonly property real radius: customDecoration ? AppThemeLight.customInputRadius : AppThemeLight.pillRadius
    readonly property color outlineColor: hasError ? AppThemeLight.red : AppThemeLight.borderGrey
    readonly property color iconColor: AppThemeLight.grey
    // Height of the outlined box, without the error line.
    readonly property real boxHeight: height - bottomInset
    readonly property alias errorLabel: errorLabel

    font: textStyle.font
    color: textStyle.color
    // A field is named by what it holds (`accessibleName`), not by its hint,
    // which goes as it is typed over.
    property string accessibleName: placeholderText
    Accessible.name: accessibleName

    // Around the box, not the error line under it.
    FocusRing {
        radius: field.radius + 2
        anchors.bottomMargin: field.bottomInset - offset
    }
    placeholderTextColor: customDecoration ? AppThemeLight.grey : AppThemeLight.white
    selectionColor: AppThemeLight.paleBlue
    selectedTextColor: AppThemeLight.black
    verticalAlignment: TextInput.AlignVCenter

    leftPadding: leading ? 48 : 16
    rightPadding: trailing ? 48 : 16
    topPadding: 16
    bottomPadding: 16 + bottomInset
    bottomInset: hasError ? errorLabel.implicitHeight + 4 : 0
    implicitWidth: 280
    implicitHeight: Math.max(56, contentHeight + 32) + bottomInset

    onLeadingChanged: place(leading, leadingSlot)
    onTrailingChanged: place(trailing, trailingSlot)
    Component.onCompleted: { place(leading, leadingSlot); place(trailing, trailingSlot) }

    function place(item, slot) {
        if (!item)
            return
        item.parent = slot
        item.anchors.centerIn = slot
    }

    background: Rectangle {
        objectName: "textFieldBackground"
        implicitHeight: 56
        color: AppThemeLight.white
        radius: field.radius
        border.width: 1
        border.color: field.outlineColor
    }

    Item {
        id: leadingSlot
        x: 0
        width: 48
        height: field.boxHeight
    }

    Item {
        id: trailingSlot
        x: field.width - width
        width: 48
        height: field.boxHeight
    }

    Text {
        id: errorLabel
        objectName: "textFieldError"
        visible: field.hasError
        x: 16
        y: field.boxHeight + 4
        width: field.width - 32
        text: field.errorText
        font: AppThemeLight.bodySmall.font
        color: AppThemeLight.red
        wrapMode: Text.Wrap
    }
}
