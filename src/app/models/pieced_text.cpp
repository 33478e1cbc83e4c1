/*
 * Holds one long text twice: as the last joined string and as the list of pieces the editors
 * change. Typing goes into the pieces through edit() and starts a timer; when it fires, or at
 * flush(), join() rebuilds the string without touching the rows. In the other direction, cut()
 * splits the string and resets the model, dropping whatever the pieces held. So code that cuts
 * from the string but must keep recent typing has to flush first.
 */
#include "models/pieced_text.h"

#include <algorithm>

namespace talvo {

PiecedText::PiecedText(QObject *parent) : QAbstractListModel(parent)
{
    m_joinTimer.setSingleShot(true);
    m_joinTimer.setInterval(kJoinDelayMs);
    connect(&m_joinTimer, &QTimer::timeout, this, &PiecedText::join);
}

QStringList PiecedText::split(QStringView value, int size)
{
    // A piece of one character could not step over a surrogate pair.
    size = std::max(size, 2);
    QStringList out;
    qsizetype start = 0;
    while (value.size() - start > size) {
        const qsizetype last = start + size - 1;
        // A break counts only past the middle of the piece. With start 0 and size 10, a line end
        // at index 7 gives cut 8 and is taken, while one at index 3 gives 4, not above 5, so a
        // space is tried, then a plain cut at 10. A failed search gives 0, which is refused the
        // same way.
        qsizetype cut = value.lastIndexOf(u'\n', last) + 1;
        if (cut <= start + size / 2)
            cut = value.lastIndexOf(u' ', last) + 1;
        if (cut <= start + size / 2)
            cut = start + size;
        if (value.at(cut - 1).isHighSurrogate())
            --cut;
        out << value.sliced(start, cut - start).toString();
        start = cut;
    }
    out << value.sliced(start).toString();
    return out;
}

void PiecedText::setText(const QString &text)
{
    // A handler of textChanged that writes the same text back stops here, so the editors and their
    // cursor survive.
    if (text == m_text)
        return;
    m_text = text;
    cut();
    emit textChanged();
}

void PiecedText::setPieceSize(int size)
{
    size = std::max(size, 2);
    if (size == m_pieceSize)
        return;
    // cut() works from m_text, so typing not yet joined would be lost without this.
    flush();
    m_pieceSize = size;
    cut();
    emit pieceSizeChanged();
}

int PiecedText::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant PiecedText::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_pieces.at(index.row());
}

QString PiecedText::piece(int index) const { return index >= 0 && index < count() ? m_pieces.at(index) : QString(); }

void PiecedText::edit(int index, const QString &value)
{
    // An editor just filled from piece() reports that same text; it must not start a join.
    if (index < 0 || index >= count() || m_pieces.at(index) == value)
        return;
    m_pieces[index] = value;
    // Cut on a later turn: the editor is still inside its own change.
    if (value.size() > 2 * m_pieceSize)
        QMetaObject::invokeMethod(
            this, [this, index] { emit recutWanted(index); }, Qt::QueuedConnection);
    m_joinTimer.start();
}

QString PiecedText::currentText()
{
    flush();
    return m_text;
}

void PiecedText::flush()
{
    if (m_joinTimer.isActive())
        join();
}

bool PiecedText::paste(int index, const QString &value, int selectionStart, int selectionEnd, const QString &pasted)
{
    if (pasted.size() <= m_pieceSize || index < 0 || index >= count())
        return false;
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, int(value.size()));
    const int end = std::clamp(std::max(selectionStart, selectionEnd), start, int(value.size()));
    // The editor's own `value` is the base, and the selection ends may come in either order.
    m_pieces[index] = value.left(start) + pasted + value.mid(end);
    recut(index, start + int(pasted.size()));
    m_joinTimer.start();
    return true;
}

void PiecedText::recut(int index, int cursor)
{
    if (index < 0 || index >= count())
        return;
    const QStringList parts = split(m_pieces.at(index), m_pieceSize);
    QStringList pieces = m_pieces.mid(0, index);
    pieces << parts << m_pieces.mid(index + 1);
    resetPieces(std::move(pieces));
    int at = index;
    cursor = std::max(cursor, 0);
    // With parts of 1500 and 1800 characters, cursor 2000 becomes position 500 in the second;
    // cursor 1500 stays at the end of the first.
    while (at < index + parts.size() - 1 && cursor > parts.at(at - index).size()) {
        cursor -= int(parts.at(at - index).size());
        ++at;
    }
    emit focusWanted(at, cursor);
}

void PiecedText::eraseAtJoint(int index, bool last)
{
    if (index < 0 || index >= count())
        return;
    const QString &value = m_pieces.at(index);
    if (value.isEmpty())
        return;
    qsizetype cut = last ? value.size() - 1 : 1;
    if (last && cut > 0 && value.at(cut).isLowSurrogate())
        --cut;
    else if (!last && cut < value.size() && value.at(0).isHighSurrogate())
        ++cut;
    // Copied out before the signal, since a handler may call edit() and change the piece `value`
    // refers to.
    const QString rest = last ? value.left(cut) : value.mid(cut);
    emit pieceReplaced(index, rest);
    // Without an editor for the piece (or with one that took it already).
    edit(index, rest);
}

int PiecedText::keyMove(int index, int key, int modifiers, int cursor, int length, bool hasSelection, bool firstLine,
                        bool lastLine, bool readOnly) const
{
    // Arrows on the keypad carry KeypadModifier; Shift or Ctrl combinations stay with the editor.
    if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier)
        return NoMove;
    const bool hasBefore = index > 0;
    const bool hasAfter = index < count() - 1;
    const bool atStart = cursor == 0 && !hasSelection;
    const bool atEnd = cursor == length && !hasSelection;
    switch (key) {
    case Qt::Key_Up: return firstLine && hasBefore ? LineUp : NoMove;
    case Qt::Key_Down: return lastLine && hasAfter ? LineDown : NoMove;
    case Qt::Key_Left: return atStart && hasBefore ? ToPreviousEnd : NoMove;
    case Qt::Key_Right: return atEnd && hasAfter ? ToNextStart : NoMove;
    case Qt::Key_Backspace: return atStart && hasBefore && !readOnly ? EraseBefore : NoMove;
    case Qt::Key_Delete: return atEnd && hasAfter && !readOnly ? EraseAfter : NoMove;
    default: return NoMove;
    }
}

void PiecedText::cut()
{
    m_joinTimer.stop();
    resetPieces(split(m_text, m_pieceSize));
}

void PiecedText::join()
{
    m_joinTimer.stop();
    const QString joined = m_pieces.join(QString());
    // Typing that was undone before the pause announces nothing.
    if (joined == m_text)
        return;
    m_text = joined;
    emit textChanged();
}

void PiecedText::resetPieces(QStringList pieces)
{
    const int before = count();
    beginResetModel();
    m_pieces = std::move(pieces);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

} // namespace talvo
