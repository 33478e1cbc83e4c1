import QtQuick

// Placeholder until the rating control is built.
// API: initialRating (real); rating (current, whole 1..5); signal rated(real value).
Item {
    property real initialRating: 1
    property real rating: initialRating
    signal rated(real value)
    implicitWidth: 200
    implicitHeight: 60
}
