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

// The French sentence for a refused title; "" for a valid one.
QString titleMessage(TitleVerdict verdict, TitleUse use);

} // namespace talvo
