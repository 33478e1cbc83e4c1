/*
 * Turns the words, numbers, dates and HTML found in other programs' files into Talvo's statuses,
 * stars, media types, genre names, dates and plain text. The functions share no state beyond
 * constant tables and patterns built on first use, so they can be called in any order. A status
 * mapping answers for every input, while stars, dates, years and Tellico types give nothing when
 * the value cannot be used. Status words are trimmed and lowered before they are compared, and
 * IMDb types are reduced to bare letters and digits, since files write the same value in different
 * ways.
 */
#include "import_mapping.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <cmath>

namespace talvo {

// Rounds to the nearest star, halves going up: 7 of 10 is floor(3.5 + 0.5) = 4 stars and 5 of 10
// is floor(2.5 + 0.5) = 3. A small rating such as 0.5 of 10 gives floor(0.75) = 0 and the clamp
// lifts it to 1, because no star at all is reserved for values of 0 or less.
std::optional<int> starsFromScale(double value, double max)
{
    if (!std::isfinite(value) || value <= 0 || max <= 0)
        return std::nullopt;
    // Clamped before the conversion: a value far above the scale does not
    // fit an int.
    return int(qBound(1.0, std::floor(value * 5 / max + 0.5), 5.0));
}

// "8,5" on a scale of 10 becomes 8.5, then floor(4.25 + 0.5) = 4 stars. A number with both
// separators, such as "1,234.5", ends up with two dots, does not parse and gives none.
std::optional<int> starsFromScale(const QString &value, double max)
{
    QString text = value.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return starsFromScale(v, max);
}

// The three fixed shelf names must match whole and are tested before the pattern, which is meant
// for custom shelves.
StatusEnum goodreadsStatus(const QString &exclusiveShelf, bool readAtLeastOnce)
{
    const QString shelf = exclusiveShelf.trimmed().toLower();
    if (shelf == u"read")
        return StatusEnum::Finished;
    if (shelf == u"currently-reading")
        return StatusEnum::InProgress;
    if (shelf == u"to-read")
        return StatusEnum::Desired;
    // Not anchored, so "my-dnf-2023" and "abandoned" both match. It is written in lower case and
    // relies on the shelf having been lowered above.
    static const QRegularExpression abandoned(QStringLiteral("dnf|abandon|did[-_ ]?not[-_ ]?finish"));
    if (abandoned.match(shelf).hasMatch())
        return StatusEnum::Abandoned;
    // The read flag only matters here: a fixed shelf or an abandoned one wins over it.
    return readAtLeastOnce ? StatusEnum::Finished : StatusEnum::Desired;
}

// "read" has no test of its own: it falls through to finished, and so does an empty or unknown
// word.
StatusEnum storyGraphStatus(const QString &readStatus)
{
    const QString s = readStatus.trimmed().toLower();
    if (s == u"currently-reading" || s == u"paused")
        return StatusEnum::InProgress;
    if (s == u"to-read")
        return StatusEnum::Desired;
    if (s == u"did-not-finish")
        return StatusEnum::Abandoned;
    return StatusEnum::Finished;
}

// Accepts words and numbers written as text. Whatever matches no test, an empty value included,
// counts as finished.
StatusEnum myAnimeListStatus(const QString &myStatus)
{
    const QString s = myStatus.trimmed().toLower();
    if (s == u"watching" || s == u"reading" || s == u"on-hold" || s == u"1")
        return StatusEnum::InProgress;
    if (s == u"dropped" || s == u"4")
        return StatusEnum::Abandoned;
    // The prefix covers both "plan to watch" and "plan to read".
    if (s.startsWith(u"plan to") || s == u"6")
        return StatusEnum::Desired;
    return StatusEnum::Finished;
}

namespace {

// Lower case without accents, blanks or dashes: "Série télévisée" and
// "TV-Serie" compare by their letters.
QString typeKey(const QString &value)
{
    QString out;
    // Form D splits "é" into "e" and a combining mark; the mark is neither letter nor number, so
    // the test drops it along with blanks and dashes.
    for (const QChar c : value.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

} // namespace

ImdbType imdbType(const QString &titleType)
{
    // IMDb writes the type in the language of the person's profile; these
    // are its words in English (both layouts), French, German, Italian,
    // Spanish and Portuguese, compared without case, accents or blanks.
    static const QHash<QString, ImdbType::Kind> words = [] {
        QHash<QString, ImdbType::Kind> w;
        const auto add = [&w](ImdbType::Kind kind, std::initializer_list<const char *> names) {
            // The words are stored under the same key that the lookup uses, so "Vidéo" and "Video"
            // fall together as "video". A later insert replaces an earlier one: a word listed
            // under two kinds would silently take the last.
            for (const char *n : names)
                w.insert(typeKey(QString::fromUtf8(n)), kind);
        };
        using K = ImdbType::Kind;
        add(K::Film,
            {"Movie",         "Feature Film",  "Film",           "TV Movie",    "TV Special",     "Short",
             "Short Film",    "Video",         "TV Short",       "Documentary", "Téléfilm",       "Spécial télévisé",
             "Court métrage", "Court-métrage", "Vidéo",          "Fernsehfilm", "Fernsehspecial", "Kurzfilm",
             "Film TV",       "Speciale TV",   "Cortometraggio", "Película",    "Película de TV", "Especial de TV",
             "Cortometraje",  "Filme",         "Filme para TV",  "Filme de TV", "Curta-metragem", "Telefilme",
             "Special TV",    "Téléfilm TV"});
        add(K::Series, {"TV Series",       "TV Mini Series",      "TV Mini-Series",  "Mini-Series",  "Série télévisée",
                        "Série TV",        "Mini-série",          "Minisérie",       "Fernsehserie", "TV-Serie",
                        "Mini-Serie",      "Miniserie",           "TV-Miniserie",    "Serie TV",     "Miniserie TV",
                        "Serie de TV",     "Serie de televisión", "Miniserie de TV", "Série de TV",  "Minissérie",
                        "Minissérie de TV"});
        add(K::Game, {"Video Game", "Jeu vidéo", "Videospiel", "Videogioco", "Videojuego", "Jogo eletrônico",
                      "Videogame", "Jogo de vídeo"});
        add(K::Music, {"Music Video", "Clip vidéo", "Vidéoclip", "Musikvideo", "Video musicale", "Vídeo musical",
                       "Videoclipe", "Clipe musical"});
        add(K::Episode, {"TV Episode", "Episode", "Épisode", "Épisode télévisé", "Épisode TV", "Folge", "Fernsehfolge",
                         "TV-Episode", "Episodio TV", "Episodio", "Episodio de TV", "Episódio", "Episódio de TV"});
        add(K::Podcast, {"Podcast Series", "Podcast Episode", "Série de podcasts", "Série de podcast",
                         "Épisode de podcast", "Podcast-Serie", "Podcast-Folge", "Podcast-Episode", "Serie podcast",
                         "Episodio podcast", "Episodio di podcast", "Serie de podcast", "Serie de pódcast",
                         "Episodio de podcast", "Episodio de pódcast", "Série de podcast", "Episódio de podcast"});
        return w;
    }();
    const QString key = typeKey(titleType);
    // Starts as a known film, so an unknown word only has to clear `known` and still gets "Films"
    // below.
    ImdbType t;
    if (const auto it = words.constFind(key); it != words.constEnd())
        t.kind = *it;
    else if (key.contains(u"podcast"))
        t.kind = ImdbType::Podcast;
    else
        t.known = false;
    // Episodes and podcasts keep an empty typeName, and imdbTypeName relies on that to tell what
    // is left out.
    switch (t.kind) {
    case ImdbType::Series: t.typeName = QStringLiteral("Séries"); break;
    case ImdbType::Game: t.typeName = QStringLiteral("Jeux"); break;
    case ImdbType::Music: t.typeName = QStringLiteral("Albums"); break;
    case ImdbType::Film: t.typeName = QStringLiteral("Films"); break;
    case ImdbType::Episode:
    case ImdbType::Podcast: break;
    }
    return t;
}

std::optional<QString> imdbTypeName(const QString &titleType)
{
    const ImdbType t = imdbType(titleType);
    return t.typeName.isEmpty() ? std::nullopt : std::optional<QString>(t.typeName);
}

bool isBookkeepingTag(const QString &tag)
{
    // MAL-Sync keeps its own state as "malSync::<base64>::" in the tags.
    const QString t = tag.trimmed();
    // Only the prefix is tested, because what follows it differs from tag to tag.
    return t.startsWith(QStringLiteral("malSync::"), Qt::CaseInsensitive);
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

// Takes the text between "&" and ";". An empty result means it could not be decoded, and
// htmlToText then keeps the source characters. Names are matched with their case, so "eacute" is
// found and "Eacute" is not.
QString decodeEntity(const QString &name)
{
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
        // "#x41" is read as hexadecimal 41 and "#65" as decimal 65; both give "A".
        const uint code = name.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                     : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogate halves and values beyond the last Unicode code point are no characters
        // of their own and count as undecodable.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    return named.value(name);
}

} // namespace

// A single pass that copies text and looks ahead from each "<" and "&". What has been decoded is
// not scanned again, so "&amp;lt;" becomes the text "&lt;" and not "<".
QString htmlToText(const QString &html)
{
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0) {
                // A "<" that is never closed is no tag: the rest is kept as it stands, entities
                // included.
                out += html.mid(i);
                break;
            }
            const QString tag = html.mid(i + 1, close - i - 1).trimmed().toLower();
            const bool closing = tag.startsWith(u'/');
            // The name ends at the first character that is neither letter nor digit, so "br/", "br
            // /" and "p class=x" give "br", "br" and "p".
            qsizetype k = closing ? 1 : 0;
            const qsizetype nameStart = k;
            while (k < tag.size() && tag[k].isLetterOrNumber())
                ++k;
            const QStringView name = QStringView(tag).sliced(nameStart, k - nameStart);
            // A block's end starts a new line, so words of two blocks never
            // run together.
            static const QSet<QString> blocks = {
                QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("li"),   QStringLiteral("blockquote"),
                QStringLiteral("h1"), QStringLiteral("h2"),  QStringLiteral("h3"),   QStringLiteral("h4"),
                QStringLiteral("h5"), QStringLiteral("h6"),  QStringLiteral("ul"),   QStringLiteral("ol"),
                QStringLiteral("tr"), QStringLiteral("pre"), QStringLiteral("table")};
            const bool block = blocks.contains(name.toString());
            // An opening block breaks the line only when there is text before it that does not
            // already end in a break. "a<div>b</div>" gives "a", a break, then "b", and
            // "<p>a</p><p>b</p>" gets one break between its paragraphs, not two.
            if (name == u"br" || name == u"hr" || (closing && block) ||
                (!closing && block && !out.isEmpty() && !out.endsWith(u'\n')))
                out += u'\n';
            i = close + 1;
            continue;
        }
        if (c == u'&') {
            const qsizetype semi = html.indexOf(u';', i + 1);
            // An entity needs a name of 1 to 9 characters. The bound keeps a plain "&" in a
            // sentence from pairing with a semicolon much further on.
            if (semi > i + 1 && semi - i <= 10) {
                const QString decoded = decodeEntity(html.mid(i + 1, semi - i - 1));
                if (!decoded.isEmpty()) {
                    out += decoded;
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    // Two block ends in a row leave one blank line, never more.
    static const QRegularExpression blankLines(QStringLiteral("\n[ \t]*\n(?:[ \t]*\n)+"));
    out.replace(blankLines, QStringLiteral("\n\n"));
    return out.trimmed();
}

// Keeps the order of the list and the first spelling of each name: "Drama, drama" leaves "Drama".
QStringList cleanGenres(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &raw : names) {
        // Trimmed a second time because the cut may fall just after a blank. Repeats are looked
        // for after the cut, so two long names that differ only beyond the limit become one.
        const QString name = raw.trimmed().left(kImportGenreMaxLength).trimmed();
        if (name.isEmpty() || isBookkeepingTag(raw))
            continue;
        const QString key = name.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << name;
    }
    return out;
}

// split keeps empty parts, as in "a,,b"; cleanGenres drops them.
QStringList genresFrom(const QString &list, QChar separator) { return cleanGenres(list.split(separator)); }

namespace {

std::optional<QDateTime> midnight(int y, int m, int d)
{
    const QDate date(y, m, d);
    // QDate rejects month or day 0 and days such as 30 February. The year bound also turns away
    // values such as 0001 that QDate would accept.
    if (!date.isValid() || date.year() < 1000)
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

} // namespace

// The patterns are tried in turn, and the first numeric pattern that matches decides: "2024-13-01"
// gives none without trying the others.
std::optional<QDateTime> parseImportDate(const QString &text)
{
    const QString t = text.trimmed();
    // Only a "T" right after a ten-character date is read as a full date and time. When that
    // fails, the text goes on to the next pattern, which accepts the date and ignores what follows
    // the "T".
    if (t.size() > 10 && t[10] == u'T') {
        const QDateTime full = QDateTime::fromString(t, Qt::ISODate);
        if (full.isValid())
            return full;
    }
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:$|[ T])"));
    if (const auto m = yearFirst.match(t); m.hasMatch())
        return midnight(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A spreadsheet's M/D/YYYY; a first number over 12 can only be a day.
    static const QRegularExpression yearLast(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:$|[ T])"));
    if (const auto m = yearLast.match(t); m.hasMatch()) {
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
        // "3/4/2021" is 4 March and "25/12/2021" is 25 December. "13/13/2021" asks for month 13,
        // and midnight gives none.
        return a > 12 ? midnight(y, b, a) : midnight(y, a, b);
    }
    // IMDb's lists before late 2017: "Sat Apr 23 08:36:35 2011".
    static const QRegularExpression written(QStringLiteral(
        "^[A-Za-z]{3},? +([A-Za-z]{3}) +(\\d{1,2}) +\\d{1,2}:\\d{2}(?::\\d{2})?(?: +[A-Z]{2,5})? +(\\d{4})$"));
    if (const auto m = written.match(t); m.hasMatch()) {
        static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                           "jul", "aug", "sep", "oct", "nov", "dec"};
        // indexOf gives -1 for an unknown month, which becomes 0 here and fails the test below;
        // "Apr" is at index 3, so month 4. The weekday and the time are matched but not used.
        const int month = int(months.indexOf(m.captured(1).toLower())) + 1;
        if (month > 0)
            return midnight(m.captured(3).toInt(), month, m.captured(2).toInt());
    }
    return std::nullopt;
}

// "n/a" counts as given although parseImportDate gives none for it; "00/00/0000" does not.
bool dateGiven(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter() || (c.isDigit() && c != u'0'))
            return true;
    return false;
}

std::optional<int> parseYear(const QString &text)
{
    bool ok = false;
    // Only the first four characters are read, so "1999-05-01" gives 1999.
    const int y = text.trimmed().left(4).toInt(&ok);
    if (!ok || y < 1800 || y > 2200)
        return std::nullopt;
    return y;
}

} // namespace talvo
