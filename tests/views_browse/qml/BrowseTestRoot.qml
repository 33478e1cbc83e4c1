import QtQuick
import QtQuick.Controls
import QtTest
import Talvo

// The root of the browse tests: a navigator whose first page holds what the
// test declares, the message hosts and the three shared sheets, attached
// like the application's root window, and the helpers the browse tests
// share.
Item {
    id: root
    width: 1000
    height: 800

    default property alias pageContent: base.data
    readonly property alias stack: stack
    readonly property alias base: base
    readonly property alias snackbar: snackbar
    readonly property alias providerSpy: providerSpy
    // The chip row of the page under test, and the test case whose clicks
    // and waits the helpers use.
    property Item filters: null
    property TestCase testCase: null

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: base
    }

    Item {
        id: base
        objectName: "basePage"
    }

    // Every "changed" of MediaProvider, for the tests that count reloads.
    SignalSpy {
        id: providerSpy
        target: MediaProvider
        signalName: "changed"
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

    // Waits for the genres and media types the seeded file holds.
    function waitForChoices() {
        testCase.tryVerify(() => MediaProvider.categories.length >= 14 && MediaProvider.mediaTypes.length === 7)
    }

    // Back to the first page with the shared sheets and the page's own
    // `sheet` closed.
    function closeAll(sheet) {
        unwind()
        for (const s of [sheet, Navigator.mediaSheet, Navigator.addMediaSheet]) {
            s.close()
            testCase.tryCompare(s, "visible", false)
        }
    }

    function currentPage() {
        return stack.currentItem
    }

    function genre(name) {
        // The linter types a list from C++ as QVariantList; at run time it is a JS array.
        return MediaProvider.categories.find(c => c.name === name) // qmllint disable type
    }

    // Clicks once the chip row has placed its chips, as a user would.
    function clickChip(item) {
        testCase.waitForItemPolished(filters)
        testCase.mouseClick(item)
    }

    // Opens the choice page of a criterion chip.
    function openFilter(chip) {
        clickChip(chip)
        testCase.tryVerify(() => currentPage().objectName === "filterPage")
        return currentPage()
    }
}
