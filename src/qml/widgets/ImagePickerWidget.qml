import QtQuick

// Placeholder until the cover picker is built.
// API: pickedUrl (url, may be empty), coverSource (string "image://cover/..." or ""), signal tapped().
Item {
    property url pickedUrl
    property string coverSource: ""
    signal tapped()
    implicitWidth: 160
    implicitHeight: 240
}
