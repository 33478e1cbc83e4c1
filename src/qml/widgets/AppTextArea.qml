pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// A multi-line field with the screens' decoration: white fill, an outline
// of radius 20 in 0xFFEBECEE, a 0xFF576067 hint. It grows with its text
// from `minLines` up to `maxLines` lines, then scrolls. `errorText`, when
// not empty, shows under the box. `text` follows the typing once it pauses
// and when the field loses the focus; currentText() gives it at any moment.
//
//   AppTextArea { id: review; placeholderText: "Votre avis"; maxLines: 8; text: work.review }
//   … onConfirm: save(review.currentText())
//
// A review has no length limit and may be a pasted book. One text editor
// lays out and draws its whole text at every change (a megabyte takes
// seconds to show, and each key a large part of a second), so the text is
// edited in pieces of some 2,000 characters, one editor each, made only
// while near the view. The keys cross from piece to piece: Up and Down on
// the first or last line, Left and Right at either end, Backspace and
// Delete across the joint. A selection stays within one piece.
FocusScope {
    id: root

    property string text: ""
    property string placeholderText: ""
    property bool readOnly: false
    // The first piece's editor (the field's whole editor for a short text).
    readonly property Item textArea: _first
    property int minLines: 3
    property int maxLines: 6
    property string errorText: ""
    property textStyle textStyle: AppThemeLight.bodyLarge
    readonly property bool hasError: errorText !== ""
    readonly property real lineHeight: fontMetrics.height
    readonly property real boxHeight: box.height
    readonly property alias errorLabel: errorLabel

    signal editingFinished()

    implicitWidth: 280
    implicitHeight: box.height + (hasError ? errorLabel.implicitHeight + 4 : 0)
    // Tab reaches the field once, whatever its number of pieces.
    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    // The pieces, joined, are `text`; the view only counts them (`_count`):
    // a piece's editor reads its text when it is made.
    readonly property int pieceSize: 2000
    property var _pieces: [""]
    property int _count: 1
    property Item _first: null
    // Set while `text` is written from the pieces, so it is not cut again.
    property bool _fromPieces: false

    onTextChanged: if (!_fromPieces) _cut()
    Component.onCompleted: _cut()
    onActiveFocusChanged: {
        if (activeFocus && !_focusedPiece())
            focusPiece(0, 0)
        else if (!activeFocus && joinTimer.running)
            _join()
    }

    function _cut() {
        joinTimer.stop()
        _pieces = split(text, pieceSize)
        _count = 0
        _count = _pieces.length
    }

    // Consecutive pieces of at most `size` characters, cut after the last
    // line end or space of the second half where there is one, never inside
    // a surrogate pair. Joined, they give `value` back; "" is one piece.
    function split(value, size) {
        const out = []
        let start = 0
        while (value.length - start > size) {
            let cut = value.lastIndexOf("\n", start + size - 1) + 1
            if (cut <= start + size / 2)
                cut = value.lastIndexOf(" ", start + size - 1) + 1
            if (cut <= start + size / 2)
                cut = start + size
            const code = value.charCodeAt(cut - 1)
            if (code >= 0xD800 && code <= 0xDBFF)
                --cut
            out.push(value.slice(start, cut))
            start = cut
        }
        out.push(value.slice(start))
        return out
    }

    // A piece's editor changed its text.
    function _edited(index, value) {
        if (_pieces[index] === value)
            return
        _pieces[index] = value
        if (value.length > 2 * pieceSize)
            Qt.callLater(_recut, index, -1) // qmllint disable type
        joinTimer.restart()
    }

    // The text as it stands now, pieces joined (`text` follows them once
    // typing pauses: joining a megabyte at every key would hold each key
    // back).
    function currentText() {
        if (joinTimer.running)
            _join()
        return text
    }

    function _join() {
        joinTimer.stop()
        _fromPieces = true
        text = _pieces.join("")
        _fromPieces = false
    }

    // A long paste goes into the pieces, not through the editor (which
    // would lay the whole paste out at once).
    function _paste(editor, pasted) {
        const value = editor.text
        const start = editor.selectionStart
        _pieces[editor.pieceIndex] = value.slice(0, start) + pasted + value.slice(editor.selectionEnd)
        _recut(editor.pieceIndex, start + pasted.length)
        joinTimer.restart()
    }

    // Cuts piece `index` again (grown by a paste or by typing), the cursor
    // put at `cursor` in it (-1: where the editor has it).
    function _recut(index, cursor) {
        const editor = list.itemAtIndex(index)
        if (index >= _pieces.length)
            return
        if (cursor < 0)
            cursor = editor ? editor.cursorPosition : 0
        const parts = split(_pieces[index], pieceSize)
        _pieces.splice(index, 1, ...parts)
        // The editors are made again from the pieces.
        _count = 0
        _count = _pieces.length
        let at = index
        while (at < index + parts.length - 1 && cursor > parts[at - index].length) {
            cursor -= parts[at - index].length
            ++at
        }
        focusPiece(at, cursor)
    }

    function _focusedPiece() {
        for (let item = root.Window.activeFocusItem; item; item = item.parent)
            if (item.pieceIndex !== undefined)
                return item
        return null
    }

    // Puts the cursor in piece `index` at `position` (-1: its end).
    function focusPiece(index, position) {
        index = Math.max(0, Math.min(index, _pieces.length - 1))
        list.positionViewAtIndex(index, ListView.Contain)
        const editor = list.itemAtIndex(index)
        if (!editor)
            return
        editor.cursorPosition = position < 0 ? editor.length : Math.min(position, editor.length)
        editor.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Removes one character (a surrogate pair whole) at the joint: the last
    // one of piece `index` or the first one of the piece after it.
    function _eraseAtJoint(index, last) {
        const value = _pieces[index]
        if (value === "")
            return
        let cut = last ? value.length - 1 : 1
        const code = value.charCodeAt(last ? cut : 0)
        if (last && code >= 0xDC00 && code <= 0xDFFF)
            --cut
        else if (!last && code >= 0xD800 && code <= 0xDBFF)
            ++cut
        const rest = last ? value.slice(0, cut) : value.slice(cut)
        const editor = list.itemAtIndex(index)
        if (editor)
            editor.text = rest
        else
            _edited(index, rest)
    }

    // Keeps the cursor of the piece being edited in view.
    function _showCursor(editor) {
        const top = editor.y + editor.cursorRectangle.y
        const bottom = top + editor.cursorRectangle.height
        if (top < list.contentY)
            list.contentY = top
        else if (bottom > list.contentY + list.height)
            list.contentY = bottom - list.height
    }

    Timer {
        id: joinTimer
        interval: 250
        onTriggered: root._join()
    }

    FontMetrics {
        id: fontMetrics
        font: root.textStyle.font
    }

    Rectangle {
        id: box
        objectName: "textAreaBackground"
        width: parent.width
        readonly property real padding: 16
        readonly property real lines: Math.max(root.minLines,
                                               Math.min(root.maxLines, Math.ceil(list.contentHeight / Math.max(1, root.lineHeight))))
        height: lines * root.lineHeight + 2 * padding
        color: AppThemeLight.white
        radius: AppThemeLight.customInputRadius
        border.width: 1
        border.color: root.hasError ? AppThemeLight.red : AppThemeLight.borderGrey

        FocusRing {
            source: root._focusedPiece()
            radius: box.radius + 2
        }

        // A tap below the text puts the cursor at its end.
        TapHandler {
            onTapped: if (!root._focusedPiece()) root.focusPiece(root._pieces.length - 1, -1)
        }

        ListView {
            id: list
            anchors.fill: parent
            anchors.margins: 1
            anchors.topMargin: box.padding - 1
            anchors.bottomMargin: box.padding - 1
            clip: true
            focus: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            cacheBuffer: 600
            model: root._count
            ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            delegate: TextArea {
                id: piece
                required property int index
                readonly property int pieceIndex: index
                objectName: "textArea"
                width: ListView.view.width
                font: root.textStyle.font
                color: root.textStyle.color
                placeholderText: index === 0 && root._pieces.length === 1 && length === 0 ? root.placeholderText : ""
                placeholderTextColor: AppThemeLight.grey
                selectionColor: AppThemeLight.paleBlue
                selectedTextColor: AppThemeLight.black
                readOnly: root.readOnly
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                leftPadding: 15
                rightPadding: 15
                topPadding: 0
                bottomPadding: 0
                background: null
                activeFocusOnTab: false
                Accessible.name: root.placeholderText

                Component.onCompleted: {
                    text = root._pieces[index] || ""
                    if (index === 0)
                        root._first = piece
                }
                Component.onDestruction: if (root._first === piece) root._first = null
                onTextChanged: root._edited(index, text)
                onCursorRectangleChanged: if (activeFocus) root._showCursor(piece)
                onActiveFocusChanged: if (activeFocus) root._showCursor(piece)
                onEditingFinished: if (!root.activeFocus) root.editingFinished()

                Keys.onPressed: event => {
                    const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
                    const none = selectionStart === selectionEnd
                    const last = root._pieces.length - 1
                    const atStart = cursorPosition === 0
                    const atEnd = cursorPosition === length
                    const firstLine = cursorRectangle.y < cursorRectangle.height / 2
                    const lastLine = cursorRectangle.y + cursorRectangle.height * 1.5 > contentHeight
                    let move = null
                    // The 6.4 qmllint does not know StandardKey.
                    if (event.matches(StandardKey.Paste) && !readOnly) { // qmllint disable unqualified
                        const pasted = TextClipboard.text()
                        if (pasted.length > root.pieceSize) {
                            event.accepted = true
                            root._paste(piece, pasted)
                        }
                        return
                    }
                    if (!plain)
                        return
                    if (event.key === Qt.Key_Up && firstLine && index > 0)
                        move = () => { const x = cursorRectangle.x; root.focusPiece(index - 1, -1)
                                       const up = list.itemAtIndex(index - 1)
                                       if (up) up.cursorPosition = up.positionAt(x, up.contentHeight - 1) }
                    else if (event.key === Qt.Key_Down && lastLine && index < last)
                        move = () => { const x = cursorRectangle.x; root.focusPiece(index + 1, 0)
                                       const down = list.itemAtIndex(index + 1)
                                       if (down) down.cursorPosition = down.positionAt(x, 1) }
                    else if (event.key === Qt.Key_Left && atStart && none && index > 0)
                        move = () => root.focusPiece(index - 1, -1)
                    else if (event.key === Qt.Key_Right && atEnd && none && index < last)
                        move = () => root.focusPiece(index + 1, 0)
                    else if (event.key === Qt.Key_Backspace && atStart && none && index > 0 && !readOnly)
                        move = () => root._eraseAtJoint(index - 1, true)
                    else if (event.key === Qt.Key_Delete && atEnd && none && index < last && !readOnly)
                        move = () => root._eraseAtJoint(index + 1, false)
                    if (!move)
                        return
                    event.accepted = true
                    move()
                }
            }
        }
    }

    Text {
        id: errorLabel
        objectName: "textAreaError"
        visible: root.hasError
        x: 16
        y: box.height + 4
        width: root.width - 32
        text: root.errorText
        font: AppThemeLight.bodySmall.font
        color: AppThemeLight.red
        wrapMode: Text.Wrap
    }
}
