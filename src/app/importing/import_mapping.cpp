/*
 * Turns the words, numbers and markup of other programs' exports into star ratings, statuses, type
 * names, plain text, genres and dates. The functions keep no state between calls beyond constant
 * tables and patterns built on first use, so they can be called in any order. Text is trimmed
 * before it is compared or parsed, and words are lowercased too. A rating, type, date or year that
 * can't be mapped comes back as an empty optional, whereas the status functions fall back to a
 * status for unknown words.
 */
#include "import_mapping.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <cmath>

namespace talvo {

std::optional<int> starsFromScale(double value, double max)
{
    // NaN compares false with everything, so only the isfinite test stops it from reaching the int
    // conversion. On a scale of 10, a 7 gives floor(3.5 + 0.5) = 4 stars, and a 0.5 gives
    // floor(0.75) = 0, which the clamp raises to 1.
    if (!std::isfinite(value) || value <= 0 || max <= 0)
        return std::nullopt;
    // Clamped before the conversion: a value far above the scale does not
    // fit an int.
    return int(qBound(1.0, std::floor(value * 5 / max + 0.5), 5.0));
}

std::optional<int> starsFromScale(const QString &value, double max)
{
    QString text = value.trimmed();
    // "3,5" becomes 3.5. A number with both signs, such as "1,234.5", turns into "1.234.5" and is
    // rejected as unreadable.
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return starsFromScale(v, max);
}

StatusEnum goodreadsStatus(const QString &exclusiveShelf, bool readAtLeastOnce)
{
    const QString shelf = exclusiveShelf.trimmed().toLower();
    if (shelf == u"read")
        return StatusEnum::Finished;
    if (shelf == u"currently-reading")
        return StatusEnum::InProgress;
    if (shelf == u"to-read")
        return StatusEnum::Desired;
    // Searched anywhere in the name, so "my-dnf-2020" matches. The shelf is already lowercase, and
    // the optional separators also let "didnotfinish" through.
    static const QRegularExpression abandoned(QStringLiteral("dnf|abandon|did[-_ ]?not[-_ ]?finish"));
    if (abandoned.match(shelf).hasMatch())
        return StatusEnum::Abandoned;
    return readAtLeastOnce ? StatusEnum::Finished : StatusEnum::Desired;
}

StatusEnum storyGraphStatus(const QString &readStatus)
{
    const QString s = readStatus.trimmed().toLower();
    if (s == u"currently-reading" || s == u"paused")
        return StatusEnum::InProgress;
    if (s == u"to-read")
        return StatusEnum::Desired;
    if (s == u"did-not-finish")
        return StatusEnum::Abandoned;
    // "read" ends here, and so does an empty or unknown word.
    return StatusEnum::Finished;
}

StatusEnum myAnimeListStatus(const QString &myStatus)
{
    const QString s = myStatus.trimmed().toLower();
    // Codes are compared as text beside the words. One without a test in this function, such as
    // "2", ends as Finished.
    if (s == u"watching" || s == u"reading" || s == u"on-hold" || s == u"1")
        return StatusEnum::InProgress;
    if (s == u"dropped" || s == u"4")
        return StatusEnum::Abandoned;
    if (s.startsWith(u"plan to") || s == u"6")
        return StatusEnum::Desired;
    return StatusEnum::Finished;
}

std::optional<QString> imdbTypeName(const QString &titleType)
{
    const QString t = titleType.trimmed().toLower();
    if (t == u"tv episode" || t == u"tvepisode")
        return std::nullopt;
    // The prefixes cover longer spellings such as "tv mini series"; the forms without a space need
    // their own exact tests.
    if (t.startsWith(u"tv series") || t.startsWith(u"tv mini") || t == u"tvseries" || t == u"tvminiseries" ||
        t == u"podcast series")
        return QStringLiteral("Séries");
    if (t == u"video game" || t == u"videogame")
        return QStringLiteral("Jeux");
    if (t == u"music video")
        return QStringLiteral("Albums");
    // Movie, TV Movie, Short, Video, TV Special...: films.
    return QStringLiteral("Films");
}

std::optional<QString> tellicoTypeName(int collectionType)
{
    switch (collectionType) {
    case 2: return QStringLiteral("Livres");
    case 3: return QStringLiteral("Films");
    case 4: return QStringLiteral("Albums");
    case 11: return QStringLiteral("Jeux");
    default: return std::nullopt;
    }
}

namespace {

QString decodeEntity(const QString &name)
{
    // The lookup is case-sensitive. A name not in the table gives an empty string, which tells
    // htmlToText to keep the source text as it stands.
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},    {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},     {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},   {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
        {QStringLiteral("hellip"), QStringLiteral("…")}, {QStringLiteral("rsquo"), QStringLiteral("’")},
        {QStringLiteral("lsquo"), QStringLiteral("‘")},  {QStringLiteral("ldquo"), QStringLiteral("“")},
        {QStringLiteral("rdquo"), QStringLiteral("”")},  {QStringLiteral("mdash"), QStringLiteral("—")},
        {QStringLiteral("ndash"), QStringLiteral("–")},  {QStringLiteral("eacute"), QStringLiteral("é")},
        {QStringLiteral("egrave"), QStringLiteral("è")}, {QStringLiteral("agrave"), QStringLiteral("à")},
        {QStringLiteral("ccedil"), QStringLiteral("ç")}, {QStringLiteral("laquo"), QStringLiteral("«")},
        {QStringLiteral("raquo"), QStringLiteral("»")},
    };
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#xE9" is read as hexadecimal E9 and "#233" as decimal 233, both giving "é".
        const uint code = name.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                     : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and values past the end of Unicode are not characters to insert.
        // fromUcs4 is needed because a code above 0xFFFF takes two QChars.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    return named.value(name);
}

} // namespace

QString htmlToText(const QString &html)
{
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            // Without a closing ">" the rest is copied as it stands, its entities undecoded.
            if (close < 0) {
                out += html.mid(i);
                break;
            }
            const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
            const bool closing = tag.startsWith(u'/');
            qsizetype k = closing ? 1 : 0;
            const qsizetype nameStart = k;
            while (k < tag.size() && tag[k].isLetterOrNumber())
                ++k;
            const QStringView name = QStringView(tag).sliced(nameStart, k - nameStart);
            // Opening tags other than br add nothing, so "<p>a</p><p>b</p>" gives "a", a line
            // break and "b" once the end is trimmed.
            if (name == u"br" || (closing && (name == u"p" || name == u"div" || name == u"li")))
                out += u'\n';
            i = close + 1;
            continue;
        }
        if (c == u'&') {
            const qsizetype semi = html.indexOf(u';', i + 1);
            // Allows one to nine characters between "&" and ";". With anything longer, the "&" is
            // ordinary text.
            if (semi > i + 1 && semi - i <= 10) {
                const QString decoded = decodeEntity(html.mid(i + 1, semi - i - 1));
                if (!decoded.isEmpty()) {
                    out += decoded;
                    // Decoded text is not scanned again: "&amp;lt;" gives "&lt;", not "<".
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out.trimmed();
}

QStringList cleanGenres(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &raw : names) {
        // The second trim removes a blank left at the end by the cut. Repeats are judged after it,
        // so long names that share their kept part count as one, in the first spelling met.
        const QString name = raw.trimmed().left(kImportGenreMaxLength).trimmed();
        if (name.isEmpty())
            continue;
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << name;
    }
    return out;
}

QStringList genresFrom(const QString &list, QChar separator) { return cleanGenres(list.split(separator)); }

std::optional<QDateTime> parseImportDate(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression dateOnly(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:$|[ T])"));
    // If the full ISO reading fails, the date part is still tried below and gives midnight.
    if (t.size() > 10 && t[10] == u'T') {
        const QDateTime full = QDateTime::fromString(t, Qt::ISODate);
        if (full.isValid())
            return full;
    }
    const auto m = dateOnly.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // QDate rejects 2024-02-30 and month 0, but accepts year 1, hence the separate lower bound.
    if (!d.isValid() || d.year() < 1000)
        return std::nullopt;
    return QDateTime(d, QTime(0, 0));
}

std::optional<int> parseYear(const QString &text)
{
    bool ok = false;
    // Only the first four characters count, so "2021-05-03" gives 2021.
    const int y = text.trimmed().left(4).toInt(&ok);
    if (!ok || y < 1800 || y > 2200)
        return std::nullopt;
    return y;
}

} // namespace talvo
