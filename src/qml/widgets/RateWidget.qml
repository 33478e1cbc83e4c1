import QtQuick

// Placeholder until the rating badge is built. API: rating (real).
Item {
    property real rating: 0
    implicitWidth: 37
    implicitHeight: 25
}
