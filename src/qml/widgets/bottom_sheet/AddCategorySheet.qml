import QtQuick
import Talvo

// Placeholder until the add-genre sheet is built.
BottomSheet {
    objectName: "addCategorySheet"
}
