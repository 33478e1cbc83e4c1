import QtQuick
import Talvo

// Placeholder until the add sheet is built.
BottomSheet {
    objectName: "addMediaSheet"
}
