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
// A review has no length limit and may be a pasted book: the text is held
// by a PiecedText, in pieces of some 2,000 characters, one editor each,
// made only while near the view. The keys cross from piece to piece: Up and
// Down on the first or last line, Left and Right at either end, Backspace
// and Delete across the joint. A selection stays within one piece.
FocusScope {
    id: root

    property alias text: textPieces.text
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
    // Tab reaches the field once, whatever its number of textPieces.
    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    // The pieces, joined, are `text`.
    readonly property PiecedText pieces: PiecedText {
        id: textPieces
        onFocusWanted: (index, position) => root.focusPiece(index, position)
        onRecutWanted: index => {
            const editor = list.itemAtIndex(index) as TextArea
            textPieces.recut(index, editor ? editor.cursorPosition : 0)
        }
    }
    property Item _first: null

    onActiveFocusChanged: {
        if (activeFocus && !_focusedPiece())
            focusPiece(0, 0)
        else if (!activeFocus)
            textPieces.flush()
    }

    // The text as it stands now, pieces joined (`text` follows them once
    // typing pauses).
    function currentText() {
        return textPieces.currentText()
    }

    function _focusedPiece() {
        for (let item = root.Window.activeFocusItem; item; item = item.parent)
            if (item.pieceIndex !== undefined)
                return item
        return null
    }

    // Puts the cursor in piece `index` at `position` (-1: its end).
    function focusPiece(index, position) {
        index = Math.max(0, Math.min(index, textPieces.count - 1))
        list.positionViewAtIndex(index, ListView.Contain)
        const editor = list.itemAtIndex(index) as TextArea
        if (!editor)
            return
        editor.cursorPosition = position < 0 ? editor.length : Math.min(position, editor.length)
        editor.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Carries out a key's move out of piece `index`, from the cursor's
    // place `fromX` on its line.
    function _move(index, move, fromX) {
        switch (move) {
        case PiecedText.LineUp: {
            focusPiece(index - 1, -1)
            const up = list.itemAtIndex(index - 1) as TextArea
            if (up)
                up.cursorPosition = up.positionAt(fromX, up.contentHeight - 1)
            break
        }
        case PiecedText.LineDown: {
            focusPiece(index + 1, 0)
            const down = list.itemAtIndex(index + 1) as TextArea
            if (down)
                down.cursorPosition = down.positionAt(fromX, 1)
            break
        }
        case PiecedText.ToPreviousEnd:
            focusPiece(index - 1, -1)
            break
        case PiecedText.ToNextStart:
            focusPiece(index + 1, 0)
            break
        case PiecedText.EraseBefore:
            textPieces.eraseAtJoint(index - 1, true)
            break
        case PiecedText.EraseAfter:
            textPieces.eraseAtJoint(index + 1, false)
            break
        }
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
            onTapped: if (!root._focusedPiece()) root.focusPiece(root.pieces.count - 1, -1)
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
            model: root.pieces
            ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            delegate: TextArea {
                id: piece
                required property int index
                readonly property int pieceIndex: index
                objectName: "textArea"
                width: ListView.view.width
                font: root.textStyle.font
                color: root.textStyle.color
                placeholderText: index === 0 && root.pieces.count === 1 && length === 0 ? root.placeholderText : ""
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
                    text = root.pieces.piece(index)
                    if (index === 0)
                        root._first = piece
                }
                Component.onDestruction: if (root._first === piece) root._first = null
                onTextChanged: root.pieces.edit(index, text)
                onCursorRectangleChanged: if (activeFocus) root._showCursor(piece)
                onActiveFocusChanged: if (activeFocus) root._showCursor(piece)
                onEditingFinished: if (!root.activeFocus) root.editingFinished()

                Connections {
                    target: root.pieces
                    function onPieceReplaced(at: int, value: string) {
                        if (at === piece.index)
                            piece.text = value
                    }
                }

                Keys.onPressed: event => {
                    // The 6.4 qmllint does not know StandardKey.
                    if (event.matches(StandardKey.Paste) && !readOnly) { // qmllint disable unqualified
                        if (root.pieces.paste(index, text, selectionStart, selectionEnd, TextClipboard.text()))
                            event.accepted = true
                        return
                    }
                    const firstLine = cursorRectangle.y < cursorRectangle.height / 2
                    const lastLine = cursorRectangle.y + cursorRectangle.height * 1.5 > contentHeight
                    const move = root.pieces.keyMove(index, event.key, event.modifiers, cursorPosition, length,
                                                     selectionStart !== selectionEnd, firstLine, lastLine, readOnly)
                    if (move === PiecedText.NoMove)
                        return
                    event.accepted = true
                    root._move(index, move, cursorRectangle.x)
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
