import QtQuick
import QtQuick.Controls
import Talvo
import TalvoTest

// A window content like the application's root (navigator, message areas,
// shared sheets), with the helpers the tests share.
Item {
    id: root
    width: 1000
    height: 800

    readonly property alias stack: stack
    readonly property alias snackbar: snackbar
    readonly property alias mediaSheet: mediaSheet
    readonly property alias addCategorySheet: addCategorySheet

    StackView {
        id: stack
        anchors.fill: parent
    }
    SnackbarHost { id: snackbar }
    MessageBar { id: messages }
    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }

    Component {
        id: basePage
        Rectangle {
            objectName: "basePage"
            color: "white"
        }
    }

    Component.onCompleted: {
        Navigator.attach(stack, snackbar, messages)
        Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
    }

    // Every item below `item` (visual children, popups' content included)
    // whose objectName is `name`.
    function findAll(item, name) {
        const out = []
        const seen = new Set()
        const walk = it => {
            if (!it || seen.has(it))
                return
            seen.add(it)
            if (it.objectName === name)
                out.push(it)
            const kids = it.children || []
            for (let i = 0; i < kids.length; ++i)
                walk(kids[i])
            // A popup's content is not among its children.
            if (it.contentItem)
                walk(it.contentItem)
        }
        walk(item)
        return out
    }

    function findOne(item, name) {
        const all = findAll(item, name)
        return all.length > 0 ? all[0] : null
    }

    // A clean navigator holding a neutral screen, nothing open over it.
    function reset() {
        mediaSheet.deleteDialog.close()
        mediaSheet.close()
        addCategorySheet.close()
        snackbar.hide()
        stack.clear(StackView.Immediate)
        stack.push(basePage, {}, StackView.Immediate)
    }

    // The list record of a stored work, made the selected work.
    function select(id) {
        MediaProvider.loadMedia()
        MediaProvider.loadWishlist()
        for (const list of [MediaProvider.medias, MediaProvider.wishlist]) {
            for (let i = 0; i < list.count; ++i) {
                const m = list.get(i)
                if (m.id === id) {
                    MediaProvider.setMediaSelected(m)
                    return m
                }
            }
        }
        MediaProvider.selectMediaById(id)
        return MediaProvider.mediaSelected
    }

    function listHas(list, id) {
        for (let i = 0; i < list.count; ++i)
            if (list.get(i).id === id)
                return true
        return false
    }

    function stored(column, id) {
        return Harness.scalar("SELECT " + column + " FROM media WHERE id = " + id)
    }

    // Makes every change of a work fail in the database (or only deletions).
    function breakSaves() {
        Harness.exec("CREATE TRIGGER IF NOT EXISTS test_no_update BEFORE UPDATE ON media BEGIN SELECT RAISE(ABORT, 'refused'); END")
    }
    function breakDeletes() {
        Harness.exec("CREATE TRIGGER IF NOT EXISTS test_no_delete BEFORE DELETE ON media BEGIN SELECT RAISE(ABORT, 'refused'); END")
    }
    function repairDatabase() {
        Harness.exec("DROP TRIGGER IF EXISTS test_no_update")
        Harness.exec("DROP TRIGGER IF EXISTS test_no_delete")
    }
}
