/*
 * Judges a title and words the refusal. checkTitle measures code units, while titleMessage also
 * counts visible characters, only to choose the clearer sentence for a title that is too long.
 */
#include "title_rule.h"

#include <QTextBoundaryFinder>

namespace talvo {

TitleVerdict checkTitle(const QString &title, const std::function<bool(const QString &)> &isTaken)
{
    if (title.isEmpty())
        return TitleVerdict::Empty;
    if (title.size() > titleMaxLength)
        return TitleVerdict::TooLong;
    if (isTaken && isTaken(title))
        return TitleVerdict::Taken;
    return TitleVerdict::Valid;
}

qsizetype visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder starts at 0 and returns -1 past the end. An "e" followed by a combining accent
    // has its one boundary at 2, so it counts once.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// Sixty emoji of two code units each make 120, too long, yet show as 60 and get the longer
// sentence; without the title the short one is used.
QString titleMessage(TitleVerdict verdict, TitleUse use, const QString &title)
{
    // The limit stays in code units, as files already written hold it.
    if (verdict == TitleVerdict::TooLong && !title.isEmpty() && visibleLength(title) <= titleMaxLength)
        return QStringLiteral("Le titre ne peut pas dépasser 100 caractères (un emoji ou certains signes en "
                              "comptent deux)");
    switch (verdict) {
    case TitleVerdict::Valid: return {};
    case TitleVerdict::Empty: return QStringLiteral("Veuillez entrer un titre");
    case TitleVerdict::TooLong: return QStringLiteral("Le titre ne peut pas dépasser 100 caractères");
    case TitleVerdict::Taken:
        return use == TitleUse::NewWork ? QStringLiteral("Le nom du média doit être unique.")
                                        : QStringLiteral("Une autre oeuvre porte déjà ce titre");
    }
    return {};
}

} // namespace talvo
