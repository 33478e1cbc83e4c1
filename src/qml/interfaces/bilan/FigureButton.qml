import QtQuick
import QtQuick.Controls
import Talvo

// A figure that opens the library (or the wishlist) with its criterion: a
// row of the Bilan a click, Enter or Space presses, its focus ring shown.
//
//   FigureButton { text: "Action : 12 oeuvres"; contentItem: Row { … }; onClicked: … }
AbstractButton {
    id: control

    hoverEnabled: true
    padding: 4
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: control.text

    background: Rectangle {
        radius: 8
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
    }

    FocusRing { radius: 8 }
}
