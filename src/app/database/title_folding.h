#pragma once

// Titles as a French reader means them: "Eté", "ÉTÉ" and "ete" are one
// word, "Œdipe" is found by "oedipe", and "l’ami" by "l'ami".

#include <QStringView>

#include <string>
#include <string_view>

namespace talvo {

// The text folded for matching, in UTF-8: compatibility decomposition with
// every combining mark dropped (é → e, ﬁ → fi), case folding of every
// letter, œ/æ/ß written oe/ae/ss, and typographic apostrophes and quotes
// written ' and ".
std::string foldTitle(QStringView text);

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
    TitleMatch match(std::string_view title) const;
    // The longest run of the text without wildcard, folded: every title
    // that matches holds it.
    std::string_view anchor() const { return m_anchor; }

private:
    // Whether the pattern matches the title from `start` on (whatever
    // follows the match).
    bool matchesAt(std::string_view title, size_t start) const;
    // The first place from `from` on where the pattern matches, or npos.
    size_t nextMatch(std::string_view title, size_t from) const;

    std::string m_pattern;
    std::string m_anchor;
    bool m_literal = true;
};

} // namespace talvo
