pragma Singleton
import QtQuick
import QtQuick.Controls
import Talvo

// The root navigator, reachable from every screen and from code that has no
// screen at hand (the wizard's confirmation opens "/media" after it closed).
QtObject {
    id: navigator
    property StackView stack: null
    // The hosts and sheets below are the module's own types, which use this
    // singleton: typed, they would make the two depend on each other.
    property var snackbarHost: null
    property var messageHost: null
    // The root window, whose focused item says where the keyboard is.
    property Window window: null
    // Sheets hosted by the root window, shared by every screen.
    property var addMediaSheet: null
    property var mediaSheet: null
    property var addCategorySheet: null

    function attach(stackView, snackbar, messages) {
        stack = stackView
        snackbarHost = snackbar
        messageHost = messages
    }

    // Pushes the screen of a route name; an unknown name pushes nothing.
    function pushNamed(name) {
        const url = Routes.generateRoute(name)
        if (String(url) === "") {
            console.warn("Aucune route pour " + name)
            return null
        }
        return stack.push(url)
    }

    function replaceNamed(name) {
        const url = Routes.generateRoute(name)
        if (String(url) === "") {
            console.warn("Aucune route pour " + name)
            return null
        }
        return stack.replace(stack.currentItem, url)
    }

    // Full-window pages without a route (choice pages, the genres screen),
    // drawn over the current screen without a transition.
    function pushOverlay(component, properties) {
        return stack.push(component, properties || {}, StackView.Immediate)
    }

    function pop() {
        if (stack.depth > 1)
            stack.pop()
    }

    // Pops every screen above `item`.
    function popTo(item) {
        stack.pop(item)
    }

    function showSnackbar(message, imageSource, onClick) {
        snackbarHost.show(message, imageSource || "", onClick || null)
    }

    // A sticky message stays until the next one (a progress line).
    function showMessage(text, sticky) {
        messageHost.show(text, sticky === true)
    }

    // Keys act on the screen on top; a sheet or a dialog open above it
    // holds them back and answers Escape and Enter itself. A screen may
    // answer a key with a function of its own (keyBack, keyFind, keyNew,
    // keySubmit); without keyBack, Escape goes back to the screen below.
    function keyBack() {
        _whenSettled(() => {
            const screen = stack.currentItem
            if (screen && typeof screen.keyBack === "function")
                screen.keyBack()
            else
                pop()
        })
    }

    // The screen on top takes the keyboard focus unless something in it
    // has it already (a field that focused itself). A screen it comes back
    // to gets it where it was; a new one on its first useful control: the
    // first of its body (the title bar's close and back buttons come after),
    // or the one it names itself (`firstFocus`).
    function focusTop() {
        const screen = stack ? stack.currentItem : null
        // A sheet or dialog open above the screen keeps the focus.
        if (!screen || KeyboardFocus.topLayer() !== screen)
            return
        const focused = window ? window.activeFocusItem : null
        for (let item = focused; item && focused !== screen; item = item.parent)
            if (item === screen)
                return
        if (focused !== screen) {
            screen.forceActiveFocus()
            if (window && window.activeFocusItem !== screen)
                return
        }
        const first = screen.firstFocus
        if (first instanceof Item && first.visible && first.enabled) {
            first.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        const body = screen instanceof Page ? screen.contentItem : null
        if (!(body && KeyboardFocus.focusFirst(body)))
            KeyboardFocus.focusFirst(screen)
    }

    function keyAction(name) {
        _whenSettled(() => {
            const screen = stack.currentItem
            if (screen && typeof screen[name] === "function")
                screen[name]()
        })
    }

    // A key pressed while screens slide acts on the one that comes to rest
    // on top (the last such key only).
    property var _pendingKey: null
    function _whenSettled(action) {
        if (!stack)
            return
        if (stack.busy)
            _pendingKey = action
        else
            action()
    }
    function settled() {
        focusTop()
        const action = _pendingKey
        _pendingKey = null
        if (action)
            action()
    }

    function attachSheets(addMedia, media, addCategory) {
        addMediaSheet = addMedia
        mediaSheet = media
        addCategorySheet = addCategory
    }

    // The add sheet listing the media types.
    function showBottomSheetAddMedia() {
        addMediaSheet.open()
    }

    // The action sheet of the selected work. `detailPage` is the detail
    // screen it was opened on (closed after a deletion), or null.
    function showBottomSheetMedia(isDesired, detailPage) {
        mediaSheet.openFor(isDesired, detailPage || null)
    }

    // The sheet that creates a genre.
    function showBottomSheetAddCategory() {
        addCategorySheet.open()
    }
}
