#pragma once

// The text of a long multi-line field, kept in consecutive pieces of some
// `pieceSize` characters: one text editor lays out and draws its whole text
// at every change (a megabyte takes seconds to show, and each key a large
// part of a second), so the field shows one editor per piece, each made
// only while near the view. The rows of this model are the pieces; an
// editor reads its piece (piece()) when it is made and reports its typing
// with edit().
//
//   PiecedText { id: pieces; text: work.review }
//   ListView { model: pieces
//              delegate: TextArea { required property int index
//                                   Component.onCompleted: text = pieces.piece(index)
//                                   onTextChanged: pieces.edit(index, text) } }
//
// `text` follows the pieces once typing pauses (joining a megabyte at every
// key would hold each key back) and at flush(); currentText() joins them at
// once. Writing `text` from outside cuts it again and makes the editors
// anew. The keys that cross from piece to piece are decided by keyMove();
// moving the cursor is the view's, asked through focusWanted().

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace talvo {

class PiecedText : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int pieceSize READ pieceSize WRITE setPieceSize NOTIFY pieceSizeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // What a key does at a piece's edge; NoMove leaves it to the editor.
    enum Move {
        NoMove,
        ToPreviousEnd, // Left at the start: the end of the piece before
        ToNextStart,   // Right at the end: the start of the piece after
        LineUp,        // Up on the first line: the last line of the piece before
        LineDown,      // Down on the last line: the first line of the piece after
        EraseBefore,   // Backspace at the start: the last character of the piece before
        EraseAfter,    // Delete at the end: the first character of the piece after
    };
    Q_ENUM(Move)

    // How long typing must pause before `text` follows it.
    static constexpr int kJoinDelayMs = 250;

    explicit PiecedText(QObject *parent = nullptr);

    // Consecutive pieces of at most `size` characters, cut after the last
    // line end or space of the second half where there is one, never inside
    // a surrogate pair. Joined, they give `value` back; "" is one piece.
    static QStringList split(QStringView value, int size);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int pieceSize() const { return m_pieceSize; }
    void setPieceSize(int size);
    int count() const { return int(m_pieces.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    Q_INVOKABLE QString piece(int index) const;
    // A piece's editor changed its text. A piece grown past twice the size
    // is cut again on the next turn, through recutWanted().
    Q_INVOKABLE void edit(int index, const QString &value);
    // The text as it stands now, pieces joined.
    Q_INVOKABLE QString currentText();
    // Joins the pieces into `text` if typing left them apart.
    Q_INVOKABLE void flush();
    // A paste longer than a piece goes into the pieces rather than through
    // the editor (which would lay the whole paste out at once): the editor
    // of piece `index` holds `value` with `selectionStart`..`selectionEnd`
    // selected. Returns false, changing nothing, for a shorter paste.
    Q_INVOKABLE bool paste(int index, const QString &value, int selectionStart, int selectionEnd,
                           const QString &pasted);
    // Cuts piece `index` again, its editor's cursor being at `cursor`; the
    // editors are made anew and focusWanted() tells where the cursor goes.
    Q_INVOKABLE void recut(int index, int cursor);
    // Removes one character (a surrogate pair whole) at the joint: the last
    // one of piece `index` (`last`) or its first one.
    Q_INVOKABLE void eraseAtJoint(int index, bool last);
    // The move of a key pressed in the editor of piece `index`, its cursor
    // at `cursor` of `length`, on the first and/or last of its lines.
    Q_INVOKABLE int keyMove(int index, int key, int modifiers, int cursor, int length, bool hasSelection,
                            bool firstLine, bool lastLine, bool readOnly) const;

signals:
    void textChanged();
    void pieceSizeChanged();
    void countChanged();
    // The view answers with recut(index, the cursor of the piece's editor).
    void recutWanted(int index);
    // Put the cursor in piece `index` at `position` (-1: its end).
    void focusWanted(int index, int position);
    // The editor of piece `index`, if one is made, shows `text` from now on.
    void pieceReplaced(int index, const QString &text);

private:
    void cut();
    void join();
    void resetPieces(QStringList pieces);

    QString m_text;
    QStringList m_pieces{QString()};
    int m_pieceSize = 2000;
    QTimer m_joinTimer;
};

} // namespace talvo
