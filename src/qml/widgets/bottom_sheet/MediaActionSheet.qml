import QtQuick
import Talvo

// Placeholder until the action sheet is built.
BottomSheet {
    objectName: "mediaSheet"
    function openFor(isDesired, detailPage) { open() }
}
