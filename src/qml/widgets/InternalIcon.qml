import QtQuick
import Talvo

// One icon of qrc:/assets/icons/, square, painted in one colour.
//
//   InternalIcon { icon: AppIconsWidgets.moreVert; color: "white" }
//   InternalIcon { name: "check"; size: 16 }
//
// `icon` is an entry of AppIconsWidgets ({name, size[, color]}); `name` and
// `size` may also be set directly and win over the entry. The colour is, in
// order: `color` when set, the entry's own colour, then the icon colour of
// the surroundings: the `iconColor` of the nearest ancestor that declares
// one (buttons and bars do), black when none does.
Item {
    id: root

    property var icon: null
    property string name: icon ? icon.name : ""
    property real size: icon ? icon.size : AppThemeLight.iconSize
    // Left undefined to take the surroundings' colour.
    property var color: icon && icon.color !== undefined ? icon.color : undefined
    // The colour used when `color` is not set.
    property color iconColor: surroundingIconColor()
    readonly property color effectiveColor: color !== undefined && color !== null ? color : iconColor

    function surroundingIconColor() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.iconColor !== undefined)
                return p.iconColor
        }
        return AppThemeLight.black
    }

    // "#AARRGGBB" percent-encoded, since "#" would start the URL's fragment.
    function colorArgument(c) {
        const q = Qt.color(c)
        const hex = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
        return "%23" + hex(q.a) + hex(q.r) + hex(q.g) + hex(q.b)
    }

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        objectName: "internalIconImage"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceSize.width: Math.ceil(root.size)
        sourceSize.height: Math.ceil(root.size)
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: root.name === "" ? ""
                : "image://icon/" + root.name + "?color=" + root.colorArgument(root.effectiveColor)
    }
}
