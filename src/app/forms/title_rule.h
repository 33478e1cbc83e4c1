#pragma once

#include <QString>

#include <functional>

namespace talvo {

// What the one title rule says of a work's title. The wizard, the title
// edit screen and the row checks before a write all ask it.
enum class TitleVerdict { Valid, Empty, TooLong, Taken };

// Where the title is checked: the taken-title sentence differs.
enum class TitleUse { NewWork, Rename };

// Longest title, in UTF-16 code units (a character outside the Basic
// Multilingual Plane counts twice).
inline constexpr qsizetype titleMaxLength = 100;

// Empty, too long, then taken: `isTaken` is asked only for a title of a
// valid length; without it a title is never taken. Titles compare exactly
// (case, accents and blanks count, nothing is trimmed).
TitleVerdict checkTitle(const QString &title, const std::function<bool(const QString &)> &isTaken = {});

// The French sentence for a refused title; "" for a valid one. Given the
// refused title, a too long one that shows 100 characters or fewer (emoji,
// letters built of several code units) is told why it still counts more.
QString titleMessage(TitleVerdict verdict, TitleUse use, const QString &title = {});

// The characters a person sees in `text`: an emoji or a letter with its
// accents counts once, however many code units it takes.
qsizetype visibleLength(const QString &text);

} // namespace talvo
