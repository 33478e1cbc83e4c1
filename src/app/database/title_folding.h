#pragma once

// Titles as a French reader means them: "Eté", "ÉTÉ" and "ete" are one
// word, "Œdipe" is found by "oedipe", and "l’ami" by "l'ami".

#include <QStringView>

#include <string>

namespace talvo {

// The text folded for matching, one code point per element: compatibility
// decomposition with every combining mark dropped (é → e, ﬁ → fi), full
// case folding of every letter, œ/æ/ß written oe/ae/ss, and typographic
// apostrophes and quotes written ' and ".
std::u32string foldTitle(QStringView text);

// How a folded title holds the typed text.
enum class TitleMatch { None, Start, WordStart, Inside };

// The typed text of a search, folded like the titles. "%" and "_" keep
// their LIKE meaning: any run of characters, and one character.
class TitlePattern {
public:
    explicit TitlePattern(QStringView typed);

    // Where the folded title holds the text: at its start, at the start of
    // one of its words (after a character that is no letter or digit), or
    // only inside a word.
    TitleMatch match(std::u32string_view title) const;

private:
    // Whether the pattern matches the title from `start` on (whatever
    // follows the match).
    bool matchesAt(std::u32string_view title, size_t start) const;
    // The first place from `from` on where the pattern matches, or npos.
    size_t nextMatch(std::u32string_view title, size_t from) const;

    std::u32string m_pattern;
    bool m_literal = true;
};

} // namespace talvo
