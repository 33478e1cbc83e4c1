import QtQuick
import QtQuick.Controls
import Talvo

// The root of the browse tests: a navigator whose first page holds what the
// test declares, the message hosts and the three shared sheets, attached
// like the application's root window.
Item {
    id: root
    width: 1000
    height: 800

    default property alias pageContent: base.data
    readonly property alias stack: stack
    readonly property alias base: base
    readonly property alias snackbar: snackbar

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: base
    }

    Item {
        id: base
        objectName: "basePage"
    }

    SnackbarHost { id: snackbar }
    MessageBar { id: messages }
    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }

    Component.onCompleted: {
        Navigator.attach(stack, snackbar, messages)
        Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
    }

    // Every item under `item` (itself included) with that objectName.
    function findAll(item, name) {
        const out = []
        const walk = it => {
            if (!it)
                return
            if (it.objectName === name)
                out.push(it)
            for (let i = 0; i < it.children.length; ++i)
                walk(it.children[i])
        }
        walk(item)
        return out
    }

    // The one item with that objectName whose `text` is `text`.
    function findText(item, name, text) {
        return findAll(item, name).find(i => i.text === text) || null
    }

    // Back to the first page, without transitions.
    function unwind() {
        stack.pop(base, StackView.Immediate)
    }
}
