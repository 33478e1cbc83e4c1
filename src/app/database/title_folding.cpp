/*
 * Folds titles and typed search text into the same accent-free, case-free UTF-8, then ranks how a
 * title holds the text. The TitlePattern constructor folds the pieces between wildcards and joins
 * them with two marker bytes that folded text cannot contain, so matching can work on raw bytes.
 * match() drives the search: nextMatch() finds candidate positions, calling matchesAt() when
 * wildcards are present, and the character before a hit decides its rank. Titles given to match()
 * must already have passed through foldTitle(), since matching does not fold them.
 */
#include "title_folding.h"

#include <QChar>
#include <QString>

namespace talvo {

namespace {

// Bytes that UTF-8 never holds: the wildcards of a pattern.
constexpr char kAnyRun = char(0xFF);
constexpr char kAnyOne = char(0xFE);

bool isContinuation(char byte) { return (uchar(byte) & 0xC0) == 0x80; }

// Example: α (U+03B1) takes the two-byte branch and becomes CE B1.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code point that ends right before `at`.
char32_t codePointBefore(std::string_view text, size_t at)
{
    // `at` must be above 0, or this subtraction wraps around; isWordStart() tests for 0 first.
    size_t from = at - 1;
    while (from > 0 && isContinuation(text[from]))
        --from;
    const size_t length = at - from;
    if (length == 1)
        return uchar(text[from]);
    // The mask strips the length bits of the lead byte: for CE B1 the length is 2, the mask 0x1F,
    // and 0x0E followed by the six bits 0x31 gives U+03B1.
    char32_t c = uchar(text[from]) & (0x7F >> length);
    for (size_t i = from + 1; i < at; ++i)
        c = (c << 6) | (uchar(text[i]) & 0x3F);
    return c;
}

size_t nextCodePoint(std::string_view text, size_t at)
{
    ++at;
    while (at < text.size() && isContinuation(text[at]))
        ++at;
    return at;
}

char32_t plainQuote(char32_t c)
{
    switch (c) {
    case 0x0060: // `
    case 0x00B4: // ´
    case 0x02BB: // ʻ
    case 0x02BC: // ʼ
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201A: // ‚
    case 0x201B: // ‛
    case 0x2032: // ′
    case 0x2035: // ‵
        return U'\'';
    case 0x00AB: // «
    case 0x00BB: // »
    case 0x2039: // ‹
    case 0x203A: // ›
    case 0x201C: // “
    case 0x201D: // ”
    case 0x201E: // „
    case 0x201F: // ‟
    case 0x2033: // ″
    case 0x2036: // ‶
        return U'"';
    default: return c;
    }
}

// Joins surrogate pairs into one code point; an unpaired surrogate is passed on as its own value.
template <class Fn> void forEachCodePoint(QStringView text, Fn fn)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            fn(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            fn(char32_t(c.unicode()));
        }
    }
}

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: return false;
    }
}

void appendFolded(std::string &out, char32_t c)
{
    // Quotes are mapped again here because decomposition can produce new ones: ŉ becomes ʼ and n,
    // which must end up as 'n.
    c = QChar::toCaseFolded(plainQuote(c));
    switch (c) {
    case 0x00DF: out += "ss"; break; // ß, and ẞ folded to it
    case 0x00E6: out += "ae"; break; // æ, Æ
    case 0x0153: out += "oe"; break; // œ, Œ
    default: appendUtf8(out, c); break;
    }
}

bool isWordStart(std::string_view title, size_t at)
{
    return at == 0 || !QChar::isLetterOrNumber(codePointBefore(title, at));
}

} // namespace

std::string foldTitle(QStringView text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    // Most titles are plain ASCII: nothing to decompose.
    if (isAscii(text)) {
        for (QChar c : text)
            out += char(plainQuote(char32_t(QChar::toCaseFolded(c.unicode()))));
        return out;
    }
    // Quotes first: the decomposition would turn "´" into a blank and an
    // accent, "″" into two primes.
    QString quoted;
    quoted.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c) {
        const char32_t q = plainQuote(c);
        // QString holds UTF-16, so a code point above U+FFFF has to go back in as two units.
        if (QChar::requiresSurrogates(q)) {
            quoted += QChar(QChar::highSurrogate(q));
            quoted += QChar(QChar::lowSurrogate(q));
        } else {
            quoted += QChar(char16_t(q));
        }
    });
    // Decomposition splits É into E and a combining acute; the mark is dropped and E folds to e,
    // so "L’Été" ends as "l'ete".
    forEachCodePoint(quoted.normalized(QString::NormalizationForm_KD), [&](char32_t c) {
        if (!isMark(c))
            appendFolded(out, c);
    });
    return out;
}

TitlePattern::TitlePattern(QStringView typed)
{
    // Wildcards are split off before folding, so that no folded character
    // ever reads as one.
    qsizetype from = 0;
    // The extra pass at i == size() flushes the piece after the last wildcard. "a%bc" gives the
    // pieces "a" and "bc", and "bc" becomes the anchor.
    for (qsizetype i = 0; i <= typed.size(); ++i) {
        if (i < typed.size() && typed[i] != u'%' && typed[i] != u'_')
            continue;
        const std::string piece = foldTitle(typed.sliced(from, i - from));
        // Length is counted in folded bytes, and the first piece wins a tie. Text made only of
        // wildcards leaves the anchor empty.
        if (piece.size() > m_anchor.size())
            m_anchor = piece;
        m_pattern += piece;
        if (i < typed.size()) {
            m_pattern += typed[i] == u'%' ? kAnyRun : kAnyOne;
            m_literal = false;
        }
        from = i + 1;
    }
}

bool TitlePattern::matchesAt(std::string_view title, size_t start) const
{
    // Greedy matching that goes back to the last "%" on a mismatch; the
    // pattern is open at its end, so reaching its end is a match. Bytes
    // compare one by one, "_" and "%" step over whole characters.
    size_t t = start, p = 0;
    size_t starP = std::string::npos, starT = 0;
    while (p < m_pattern.size()) {
        const char want = m_pattern[p];
        // Tested before any look at the title, so a "%" can match an empty run even at the title's
        // end.
        if (want == kAnyRun) {
            starP = p++;
            starT = t;
        } else if (t < title.size() && want == kAnyOne) {
            t = nextCodePoint(title, t);
            ++p;
        } else if (t < title.size() && want == title[t]) {
            ++t;
            ++p;
        } else if (starP != std::string::npos && starT < title.size()) {
            // Lets the last "%" swallow one more character and retries what follows it. With
            // "a%bc" on "abxbc", "b" matches at 1 but "c" fails on "x"; the run then grows until
            // "bc" matches at 3.
            p = starP + 1;
            t = starT = nextCodePoint(title, starT);
        } else {
            return false;
        }
    }
    return true;
}

size_t TitlePattern::nextMatch(std::string_view title, size_t from) const
{
    // Empty typed text is literal too: it is found at 0, so match() reports Start for every title.
    if (m_literal)
        return title.find(m_pattern, from);
    // A pattern that is not literal holds at least one wildcard byte, so front() has something to
    // read. Comparing that byte first spares a matchesAt() call where a plain first byte already
    // differs.
    const char first = m_pattern.front();
    for (size_t at = from; at <= title.size(); at = at < title.size() ? nextCodePoint(title, at) : at + 1)
        if ((first == kAnyOne || (at < title.size() && title[at] == first)) && matchesAt(title, at))
            return at;
    return std::string_view::npos;
}

TitleMatch TitlePattern::match(std::string_view title) const
{
    // A leading "%" matches wherever the rest does: from the start.
    if (!m_literal && m_pattern.front() == kAnyRun)
        return matchesAt(title, 0) ? TitleMatch::Start : TitleMatch::None;
    bool inside = false;
    // An inside hit is only remembered, because a later one may rank higher: "tea" in "steak tea"
    // is found at 1 after a letter, then at 6 after a blank, which gives WordStart.
    for (size_t at = nextMatch(title, 0); at != std::string_view::npos; at = nextMatch(title, at + 1)) {
        if (at == 0)
            return TitleMatch::Start;
        if (isWordStart(title, at))
            return TitleMatch::WordStart;
        inside = true;
    }
    return inside ? TitleMatch::Inside : TitleMatch::None;
}

} // namespace talvo
