/*
 * Exercises a model that holds one string as a list of short pieces, which editors change one at a
 * time. The static cut is checked first, then an instance is driven by edits, pastes, cuts,
 * erasures at a joint and key presses, and its pieces are compared with the joined text. An edit
 * lands in its piece at once but reaches the joined text later, either when currentText() is
 * called or after a pause, so some checks wait for the event loop.
 */
#include "models/pieced_text.h"

#include "data_fixtures.h"

#include <QSignalSpy>

#include <tuple>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

const QString kSmiley = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units

// A text of `lines` lines of words, an emoji in every seventh line.
QString longText(int lines)
{
    // The emoji falls on i = 3, 10, 17 and so on, the line end on i = 4, 9, 14 and so on, so a cut
    // at a fixed size meets line ends, spaces and pairs at shifting offsets.
    QString text;
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("Ligne %1 d'un avis qui dit des choses ").arg(i);
        if (i % 7 == 3)
            text += kSmiley;
        text += i % 5 == 4 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return text;
}

QStringList pieces(const PiecedText &t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i)
        out << t.piece(i);
    return out;
}

} // namespace

TEST(PiecedText, SplitCutsAtLineEndsThenSpacesNeverInsideAPair)
{
    // Name, text, size of a piece, pieces.
    const std::tuple<const char *, QString, int, QStringList> cases[] = {
        {"empty", "", 8, {""}},
        {"short", "abc", 8, {"abc"}},
        {"exactly the size", "abcdefgh", 8, {"abcdefgh"}},
        {"after the line end", "aaaa\nbbbbbbb", 8, {"aaaa\n", "bbbbbbb"}},
        {"a line end too early: the space", "a\nbbb cccccc", 8, {"a\nbbb ", "cccccc"}},
        {"no break: the size", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a pair across the cut", "abc" + kSmiley + "def", 4, {"abc", kSmiley + "de", "f"}},
    };
    // In "aaaa\nbbbbbbb" the line end leaves 5 units of 8 and wins; in "a\nbbb cccccc" it would
    // leave 2, so the space after 6 units is taken. With the emoji, a cut at 4 would part the
    // pair, so it moves back to 3 and the pair opens the next piece.
    for (const auto &[name, value, size, expected] : cases)
        EXPECT_EQ(PiecedText::split(value, size), expected) << name;

    const QString text = longText(2000);
    const QStringList parts = PiecedText::split(text, 2000);
    EXPECT_GT(parts.size(), 10);
    // Joining without a separator must give the input back: the space or line end stays at the end
    // of the piece it closes.
    EXPECT_EQ(parts.join(QString()), text);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        EXPECT_LE(part.size(), 2000);
        // A piece ending on a high surrogate would have its low half at the start of the next one.
        EXPECT_FALSE(part.back().isHighSurrogate());
        // The last piece is left out because it holds whatever remains, however short and however
        // it ends.
        if (i + 1 < parts.size()) {
            EXPECT_GT(part.size(), 1000) << "cut in the second half";
            EXPECT_TRUE(part.endsWith(u'\n') || part.endsWith(u' '));
        }
    }
}

TEST(PiecedText, TypingReachesTheTextAfterAPauseOrAtOnceWhenAsked)
{
    PiecedText t;
    // Both spies exist before setText(), so the counts of 1 below include that first call.
    QSignalSpy changed(&t, &PiecedText::textChanged);
    QSignalSpy reset(&t, &PiecedText::modelReset);
    const QString text = longText(600);
    t.setText(text);
    const QStringList before = pieces(t);
    ASSERT_GT(before.size(), 2);
    EXPECT_EQ(t.rowCount(), before.size());
    EXPECT_EQ(t.data(t.index(1)).toString(), before[1]);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 1);

    // An edit in the middle piece: the pieces hold it at once, the text
    // once asked for or once typing pauses.
    t.edit(1, "X" + before[1]);
    // edit() takes the whole new content of the piece, not a difference, so this replaces the "X"
    // version instead of adding to it.
    t.edit(1, "XY" + before[1]);
    EXPECT_EQ(t.text(), text);
    EXPECT_EQ(changed.count(), 1);
    const QString typed = before[0] + "XY" + before[1] + before.mid(2).join(QString());
    // Asking for the current text joins the pending pieces and emits textChanged, without waiting
    // for the pause.
    EXPECT_EQ(t.currentText(), typed);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(reset.count(), 1) << "the editors stay as they are";

    t.edit(0, before[0] + "Z");
    // Nobody asks for the text here, so the third change can come only from the pause, which needs
    // a running event loop.
    ASSERT_TRUE(waitFor([&] { return changed.count() == 3; }));
    EXPECT_EQ(t.text(), before[0] + "Z" + typed.mid(before[0].size()));

    // Written from outside, the text is cut again; the same text changes
    // nothing, even with typing not yet joined.
    t.edit(0, "court");
    // text() still returns the last joined value, without "court". Setting it again equals what is
    // stored, so it must neither reset the model nor drop the pending edit.
    t.setText(t.text());
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(t.currentText(), "court" + typed.mid(before[0].size()));
    t.setText("Un avis bref");
    EXPECT_EQ(pieces(t), QStringList({"Un avis bref"}));
    EXPECT_EQ(reset.count(), 2);
    t.setText("");
    // An empty text is one empty piece, not zero pieces, so there is still a row to type in.
    EXPECT_EQ(pieces(t), QStringList({""}));
}

TEST(PiecedText, ALongPasteAndAGrownPieceAreCutAgainAndTheCursorFollows)
{
    PiecedText t;
    t.setPieceSize(10);
    t.setText("abcd efgh");
    QSignalSpy focus(&t, &PiecedText::focusWanted);
    QSignalSpy recut(&t, &PiecedText::recutWanted);

    // A short paste is the editor's own.
    EXPECT_FALSE(t.paste(0, "abcd efgh", 2, 2, "123"));
    // The result would be 9 + 3 = 12 units, over the size of 10, yet paste() returns false and
    // leaves the insertion to the editor, so no cursor move is requested.
    EXPECT_TRUE(focus.isEmpty());

    // "cd" selected and replaced by 24 characters; the cursor ends after
    // them, in the third piece.
    const QString pasted = "one two three four five.";
    // The numbers are the piece and the start and end of the selection in it. True means the model
    // has made the change itself.
    ASSERT_TRUE(t.paste(0, "abcd efgh", 2, 4, pasted));
    EXPECT_EQ(t.currentText(), "ab" + pasted + " efgh");
    EXPECT_EQ(pieces(t).join(QString()), "ab" + pasted + " efgh");
    for (const QString &p : pieces(t))
        EXPECT_LE(p.size(), 10);
    ASSERT_EQ(focus.count(), 1);
    const int at = focus[0][0].toInt();
    const int position = focus[0][1].toInt();
    // Turns the announced piece and position into an offset in the whole text. It must be 2 + 24 =
    // 26, the start of the selection plus the pasted length.
    int before = 0;
    for (int i = 0; i < at; ++i)
        before += int(t.piece(i).size());
    EXPECT_EQ(before + position, 2 + pasted.size());

    // Typing that takes a piece past twice the size asks for a cut on the
    // next turn, never inside the editor's own change.
    t.setText("abc");
    // 25 units in one piece exceed twice the size of 10.
    t.edit(0, "abcdefghij klmnopqrst uvw");
    EXPECT_TRUE(recut.isEmpty());
    ASSERT_TRUE(waitFor([&] { return recut.count() == 1; }));
    EXPECT_EQ(recut[0][0].toInt(), 0);
    focus.clear();
    t.recut(0, 15);
    // No space lies in the first 10 units, so the cut falls at the size. In the rest, the space at
    // index 0 is too early to cut at, so the size decides again. Cursor 15 becomes 15 - 10 = 5 in
    // piece 1.
    EXPECT_EQ(pieces(t), QStringList({"abcdefghij", " klmnopqrs", "t uvw"}));
    EXPECT_EQ(focus[0], QVariantList({1, 5}));
    EXPECT_EQ(t.currentText(), "abcdefghij klmnopqrst uvw");
}

TEST(PiecedText, AJointLosesOneCharacterAPairWhole)
{
    // Name, piece, its last character (or its first) erased, what is left.
    const std::tuple<const char *, QString, bool, QString> cases[] = {
        {"last", "abc", true, "ab"},
        {"first", "abc", false, "bc"},
        {"last pair", "ab" + kSmiley, true, "ab"},
        {"first pair", kSmiley + "cd", false, "cd"},
        {"one left", "x", true, ""},
    };
    for (const auto &[name, piece, last, rest] : cases) {
        PiecedText joint;
        QSignalSpy replaced(&joint, &PiecedText::pieceReplaced);
        joint.setText(piece);
        joint.eraseAtJoint(0, last);
        EXPECT_EQ(joint.piece(0), rest) << name;
        EXPECT_EQ(joint.currentText(), rest) << name;
        ASSERT_EQ(replaced.count(), 1) << name;
        // The signal carries the piece's index and its new content, which an editor needs to show
        // the erasure.
        EXPECT_EQ(replaced[0], QVariantList({0, rest})) << name;
    }
    PiecedText empty;
    QSignalSpy replaced(&empty, &PiecedText::pieceReplaced);
    // Neither an empty piece nor an index past the end may emit anything.
    empty.eraseAtJoint(0, true);
    empty.eraseAtJoint(3, false);
    EXPECT_TRUE(replaced.isEmpty());
}

TEST(PiecedText, KeysCrossOnlyAtAPiecesEdge)
{
    PiecedText t;
    t.setPieceSize(4);
    // Without a space the text is cut at the size, into "aaaa", "bbbb" and "cccc"; cursor 4 is
    // therefore the end of a piece.
    t.setText("aaaabbbbcccc");
    ASSERT_EQ(t.count(), 3);
    struct Case {
        const char *name;
        int index, key, modifiers, cursor;
        bool selection, firstLine, lastLine, readOnly;
        PiecedText::Move move;
    };
    const int none = Qt::NoModifier;
    // A move needs a cursor at the edge, no selection and a neighbouring piece on that side. Up
    // and down look at the line instead of the cursor, so cursor 2 still crosses. The keypad flag
    // must not block an arrow, as Qt sets it for arrow keys on macOS, while Shift leaves the key
    // to the editor.
    const Case cases[] = {
        {"left at the start", 1, Qt::Key_Left, none, 0, false, true, true, false, PiecedText::ToPreviousEnd},
        {"left in the first piece", 0, Qt::Key_Left, none, 0, false, true, true, false, PiecedText::NoMove},
        {"left inside", 1, Qt::Key_Left, none, 2, false, true, true, false, PiecedText::NoMove},
        {"left with a selection", 1, Qt::Key_Left, none, 0, true, true, true, false, PiecedText::NoMove},
        {"shift left", 1, Qt::Key_Left, Qt::ShiftModifier, 0, false, true, true, false, PiecedText::NoMove},
        {"right at the end", 1, Qt::Key_Right, none, 4, false, true, true, false, PiecedText::ToNextStart},
        {"right in the last piece", 2, Qt::Key_Right, none, 4, false, true, true, false, PiecedText::NoMove},
        {"up on the first line", 1, Qt::Key_Up, none, 2, false, true, false, false, PiecedText::LineUp},
        {"up lower down", 1, Qt::Key_Up, none, 2, false, false, true, false, PiecedText::NoMove},
        {"down on the last line", 1, Qt::Key_Down, Qt::KeypadModifier, 2, false, false, true, false,
         PiecedText::LineDown},
        {"down in the last piece", 2, Qt::Key_Down, none, 2, false, true, true, false, PiecedText::NoMove},
        {"backspace at the start", 1, Qt::Key_Backspace, none, 0, false, true, true, false, PiecedText::EraseBefore},
        {"backspace read-only", 1, Qt::Key_Backspace, none, 0, false, true, true, true, PiecedText::NoMove},
        {"delete at the end", 0, Qt::Key_Delete, none, 4, false, true, true, false, PiecedText::EraseAfter},
        {"delete inside", 0, Qt::Key_Delete, none, 3, false, true, true, false, PiecedText::NoMove},
        {"a letter", 1, Qt::Key_A, none, 0, false, true, true, false, PiecedText::NoMove},
    };
    for (const Case &c : cases)
        EXPECT_EQ(t.keyMove(c.index, c.key, c.modifiers, c.cursor, 4, c.selection, c.firstLine, c.lastLine, c.readOnly),
                  c.move)
            << c.name;
}
