import QtQuick

// Placeholder until the step indicator is built. API: currentIndex, pageCount.
Item {
    property int currentIndex: 0
    property int pageCount: 4
    implicitWidth: 60
    implicitHeight: 28
}
