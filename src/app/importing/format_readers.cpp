/*
 * Turns the bytes of a library export into ImportRows plus a list of refused rows. readContent
 * looks at the bytes in turn for zip, gzip, XML and finally CSV; readCsv then chooses by header
 * columns and readXml by root element. The CSV readers share forEachRow, which refuses damaged
 * rows and hands on the sound ones, while the XML readers walk one QXmlStreamReader forward. Each
 * reader fills the same ParsedImport, giving rows an identity and a distinction, and reports
 * progress and looks for a cancel through ImportControl. Content that fits no format ends in an
 * ImportError, whereas a bad row is noted and the reading goes on.
 */
#include "format_readers.h"

#include "archive_reader.h"
#include "csv_reader.h"
#include "import_mapping.h"
#include "works_csv_export.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

namespace talvo {

namespace {

QString notRecognised() { return QString::fromUtf8(kImportNotRecognisedMessage); }

// Cancelling is cooperative: the loops call this from time to time, and the exception unwinds
// through the reader, so the half-filled ParsedImport is dropped rather than returned.
void checkCancel(ImportControl &control)
{
    if (control.cancelled())
        throw ImportCancelled{};
}

// The header row of a CSV file, looked up by column name.
class Columns {
public:
    // Keys are trimmed and lower-cased here, so each lookup must lower-case its name too. When a
    // header repeats a name, the later column replaces the earlier one in the index, yet both
    // still count in count(), which has to match the number of fields in a row.
    explicit Columns(const QStringList &header)
    {
        for (int i = 0; i < header.size(); ++i)
            m_index.insert(header[i].trimmed().toLower(), i);
        m_count = int(header.size());
    }
    // Names compare without case: IMDb's old lists write "Title type".
    bool has(const QString &name) const { return m_index.contains(name.toLower()); }
    bool hasAll(std::initializer_list<const char *> names) const
    {
        for (const char *n : names)
            if (!has(QString::fromUtf8(n)))
                return false;
        return true;
    }
    // A column the file lacks gives an empty string, the same as an empty cell. The readers rely
    // on this to ask for optional columns without testing for them first. The text is returned
    // untrimmed.
    QString value(const CsvRecord &r, const char *name) const
    {
        const int i = m_index.value(QString::fromUtf8(name).toLower(), -1);
        return i >= 0 && i < r.fields.size() ? r.fields[i] : QString();
    }
    int count() const { return m_count; }

private:
    QHash<QString, int> m_index;
    int m_count = 0;
};

// A row of 3 fields under a header of 5 gives "ligne illisible : 3 colonnes au lieu de 5".
QString columnsReason(qsizetype got, int expected)
{
    return QStringLiteral("ligne illisible : %1 colonnes au lieu de %2").arg(got).arg(expected);
}

// Walks the data rows of a CSV text: broken rows and rows with the wrong
// number of fields are refused with their line, each other row is handed to
// `read`. `prefix` names the file inside an archive in the reasons.
template <typename Read>
void forEachRow(const QString &text, ImportControl &control, ParsedImport &out, const QString &prefix, Read &&read)
{
    CsvReader reader(text);
    CsvRecord record;
    // The first record is the header, and a text without one yields no rows. A broken header needs
    // no test here, because headerOf gives an empty list for it and the format is then not
    // recognised before any reader runs.
    if (!reader.next(record))
        return;
    const Columns columns(record.fields);
    // The width comes from the header, so this can be set only once the header has been read and
    // before the first data row.
    reader.setExpectedFields(columns.count());
    int seen = 0;
    while (reader.next(record)) {
        // Counted before the refusals, so a file full of broken rows can still be cancelled. The
        // test passes at records 256, 512 and so on.
        if (++seen % 256 == 0) {
            checkCancel(control);
            control.done.store(reader.position());
        }
        // Tested before the field count: a misplaced quote can also shift the number of fields,
        // and the quote is the more useful reason to give.
        if (record.broken) {
            out.refused.append(
                {record.line, prefix + QStringLiteral("ligne illisible : guillemet non fermé ou mal placé")});
            continue;
        }
        if (record.fields.size() != columns.count()) {
            out.refused.append({record.line, prefix + columnsReason(record.fields.size(), columns.count())});
            continue;
        }
        read(columns, record);
    }
    // The loop stores progress once per 256 records, so without this a file of 300 rows would stay
    // at the position of row 256.
    control.done.store(reader.position());
}

// Reads the header alone, with its own CsvReader, so the chosen reader can start again from the
// top of the text. Names are trimmed but keep their case: the comparisons with the Letterboxd and
// Talvo headers are therefore exact, unlike those made through Columns.
QStringList headerOf(const QString &text)
{
    CsvReader reader(text);
    CsvRecord record;
    if (!reader.next(record) || record.broken)
        return {};
    for (QString &f : record.fields)
        f = f.trimmed();
    return record.fields;
}

ImportRow baseRow(const CsvRecord &r, const QString &title, const QString &type)
{
    ImportRow row;
    row.line = r.line;
    row.title = title;
    row.typeName = type;
    return row;
}

using DateKind = ImportRow::DateKind;

// The work's date: the first of `candidates` (finished, then started, then
// added) that the file gives and that can be read. When dates were given
// and none could be read, the work takes the import's date and the plan
// counts it.
void chooseDate(ImportRow &row, ParsedImport &out, std::initializer_list<std::pair<DateKind, QString>> candidates)
{
    // Counts a row, not a date, and only when every given candidate failed. With a damaged finish
    // date and a readable added date, the row gets the added date and kind and nothing is counted;
    // with no date given at all, nothing is counted either.
    bool unreadable = false;
    for (const auto &[kind, text] : candidates) {
        if (!dateGiven(text))
            continue;
        if (const auto date = parseImportDate(text)) {
            row.createdAt = date;
            row.dateKind = kind;
            return;
        }
        unreadable = true;
    }
    if (unreadable)
        ++out.unreadableDates;
}

// A book is one work per title and author, whatever its edition.
QString bookIdentity(const QString &title, const QString &author)
{
    // The unit separator between the parts keeps "ab" + "c" distinct from "a" + "bc". Spacing and
    // case are evened out, so " Dune " by "Frank  Herbert" becomes "dune", the separator, then
    // "frank herbert".
    return title.simplified().toCaseFolded() + u'\x1f' + author.simplified().toCaseFolded();
}

QString firstAuthor(const QString &authors) { return authors.section(u',', 0, 0).simplified(); }

// Fields are read by column name, so the order of columns does not matter. The row's line number
// comes from the CSV record and is kept for messages.
void readGoodreads(const QString &text, ImportControl &control, ParsedImport &out)
{
    forEachRow(text, control, out, {}, [&](const Columns &c, const CsvRecord &r) {
        ImportRow row = baseRow(r, c.value(r, "Title"), QStringLiteral("Livres"));
        const QString shelf = c.value(r, "Exclusive Shelf").trimmed();
        // Either sign is enough: a read count above zero, or a read date that parses. An empty or
        // non-numeric count converts to 0. goodreadsStatus weighs this together with the shelf.
        const bool readOnce = c.value(r, "Read Count").trimmed().toInt() > 0 ||
                              parseImportDate(c.value(r, "Date Read"));
        row.status = goodreadsStatus(shelf, readOnce);
        row.rating = starsFromScale(c.value(r, "My Rating"), 5);
        row.review = htmlToText(c.value(r, "My Review"));
        QStringList shelves = c.value(r, "Bookshelves").split(u',');
        for (QString &s : shelves)
            s = s.trimmed();
        // The reading state is the status, not a genre.
        shelves.removeIf([&](const QString &s) {
            return s == shelf || s == u"read" || s == u"to-read" || s == u"currently-reading";
        });
        row.genres = cleanGenres(shelves);
        chooseDate(row, out,
                   {{DateKind::Finished, c.value(r, "Date Read")},
                    {DateKind::Started, c.value(r, "Date Started")},
                    {DateKind::Added, c.value(r, "Date Added")}});
        // chooseDate sets createdAt whenever it sets this kind, so the dereference holds. A start
        // or added date says nothing of when the review was written and leaves reviewDate unset.
        if (row.dateKind == DateKind::Finished)
            row.reviewDate = row.createdAt->date();
        // The original year goes first because the other one belongs to the edition, and identity
        // here ignores editions.
        row.year = parseYear(c.value(r, "Original Publication Year"));
        if (!row.year)
            row.year = parseYear(c.value(r, "Year Published"));
        const QString author = c.value(r, "Author").simplified();
        row.identity = bookIdentity(row.title, author);
        row.distinction = author;
        out.rows.append(row);
    });
}

void readStoryGraph(const QString &text, ImportControl &control, ParsedImport &out)
{
    forEachRow(text, control, out, {}, [&](const Columns &c, const CsvRecord &r) {
        ImportRow row = baseRow(r, c.value(r, "Title"), QStringLiteral("Livres"));
        row.status = storyGraphStatus(c.value(r, "Read Status"));
        row.rating = starsFromScale(c.value(r, "Star Rating"), 5);
        row.review = htmlToText(c.value(r, "Review"));
        row.genres = genresFrom(c.value(r, "Tags"));
        // "Dates Read" holds the readings, "start-end" each: its first
        // start is the day the person began.
        const QString started = c.value(r, "Dates Read").section(u',', 0, 0).section(u'-', 0, 0);
        // For "2023/01/05-2023/01/20, 2024/02/01-2024/02/09", the cut at the comma and then at the
        // dash leaves "2023/01/05" as the start. It is used only when the last reading date is
        // missing or unreadable.
        chooseDate(row, out,
                   {{DateKind::Finished, c.value(r, "Last Date Read")},
                    {DateKind::Started, started},
                    {DateKind::Added, c.value(r, "Date Added")}});
        const QString author = firstAuthor(c.value(r, "Authors"));
        // The identity takes the whole author list, while the distinction shows just the first
        // name. Changing one does not require changing the other, but the identity decides which
        // rows count as the same book.
        row.identity = bookIdentity(row.title, c.value(r, "Authors"));
        row.distinction = author;
        out.rows.append(row);
    });
}

// Both layouts of IMDb's exports: the ratings file and any list (a
// watchlist or another), since late 2017 and before ("You rated",
// "created"). A rated row was seen; the others are wished for.
void readImdb(const QString &text, ImportControl &control, ParsedImport &out)
{
    forEachRow(text, control, out, {}, [&](const Columns &c, const CsvRecord &r) {
        const QString typeValue = c.value(r, "Title Type").trimmed();
        const ImdbType type = imdbType(typeValue);
        // Episodes and podcasts leave before a row is built, so they appear among the refusals
        // with their title and are not counted as unknown types.
        if (type.kind == ImdbType::Episode) {
            out.refused.append({r.line, QStringLiteral("épisode de série : non importé"), c.value(r, "Title")});
            return;
        }
        if (type.kind == ImdbType::Podcast) {
            out.refused.append({r.line, QStringLiteral("podcast : non importé"), c.value(r, "Title")});
            return;
        }
        // An unknown type is still imported, under the fallback name imdbType gives. The map
        // keeps, per original value, how many rows had it and which type they received, so two
        // rows of the same unknown type leave a count of 2.
        if (!type.known) {
            auto &seen = out.unknownTypes[typeValue.isEmpty() ? QStringLiteral("(vide)") : typeValue];
            ++seen.first;
            seen.second = type.typeName;
        }
        ImportRow row = baseRow(r, c.value(r, "Title"), type.typeName);
        // The choice is made on the column, not on the cell: a file that has "Your Rating" with an
        // empty cell gives an unrated row and does not look at "You rated".
        const QString rating = c.has(QStringLiteral("Your Rating")) ? c.value(r, "Your Rating")
                                                                    : c.value(r, "You rated");
        row.rating = starsFromScale(rating, 10);
        // A rating means Finished. Without one, the "Position" column marks the file as a list and
        // gives Desired; an unrated row in a file without that column is still Finished.
        row.status = row.rating                          ? StatusEnum::Finished
                     : c.has(QStringLiteral("Position")) ? StatusEnum::Desired
                                                         : StatusEnum::Finished;
        row.genres = genresFrom(c.value(r, "Genres"));
        // The rating date stands in for the finish date and is passed only for a rated row. When
        // it is absent, the day the title was put on the list is used.
        chooseDate(row, out,
                   {{DateKind::Finished, row.rating ? c.value(r, "Date Rated") : QString()},
                    {DateKind::Added, c.value(r, "Created")}});
        row.year = parseYear(c.value(r, "Year"));
        const QString id = c.value(r, "Const").trimmed();
        // Without an id the identity stays empty; a bare "imdb:" would make unrelated titles share
        // one identity.
        row.identity = id.isEmpty() ? QString() : QStringLiteral("imdb:") + id;
        row.distinction = row.year ? QString::number(*row.year) : QString();
        out.rows.append(row);
    });
}

void readTalvoCsv(const QString &text, ImportControl &control, ParsedImport &out)
{
    forEachRow(text, control, out, {}, [&](const Columns &c, const CsvRecord &r) {
        const QStringList &h = worksCsvHeader();
        // Positions follow worksCsvHeader: 0 title, 1 type, 2 status, 3 rating, 4 review, 5
        // genres, 6 creation date, 7 update date. The position only picks the name, and the cell
        // is then found by name, so reordering that header list means changing these numbers as
        // well.
        auto v = [&](int i) { return c.value(r, h[i].toUtf8().constData()); };
        ImportRow row = baseRow(r, v(0), v(1).trimmed());
        const std::optional<StatusEnum> status = worksCsvStatus(v(2));
        if (!status) {
            // The unknown value is cut to 50 characters to keep the message short when a long text
            // sits in the status column.
            out.refused.append({r.line, QStringLiteral("statut inconnu « %1 »").arg(v(2).left(50)), v(0)});
            return;
        }
        row.status = *status;
        row.rating = starsFromScale(v(3), 5);
        // Taken as it stands: the other CSV readers pass reviews through htmlToText, which here
        // would alter text that is already plain, such as a literal "<".
        row.review = v(4);
        row.genres = genresFrom(v(5));
        chooseDate(row, out, {{DateKind::Added, v(6)}});
        row.updatedAt = parseImportDate(v(7));
        if (row.typeName.isEmpty()) {
            out.refused.append({r.line, QStringLiteral("type manquant"), v(0)});
            return;
        }
        // Talvo's titles are unique: a title is one work of its type.
        row.identity = row.title.trimmed() + u'\x1f' + row.typeName;
        row.distinction = row.typeName;
        out.rows.append(row);
    });
}

// Every row of Letterboxd's files is a film seen (or wished for, from the
// watchlist); the files list the same film under different URIs, so a film
// is one by its name and year, and the plan merges its rows.
void readLetterboxd(const QString &file, const QString &text, ImportControl &control, ParsedImport &out)
{
    const QString base = QFileInfo(file).fileName().toLower();
    // The columns are the same for a watchlist and a watched list, so the file name alone decides.
    // A watchlist renamed without that word is read as films seen.
    const bool watchlist = base.contains(u"watchlist");
    const QString prefix = file.isEmpty() ? QString() : file + QStringLiteral(", ");
    forEachRow(text, control, out, prefix, [&](const Columns &c, const CsvRecord &r) {
        const QString name = c.value(r, "Name");
        const QString year = c.value(r, "Year").trimmed();
        ImportRow row = baseRow(r, name, QStringLiteral("Films"));
        row.status = watchlist ? StatusEnum::Desired : StatusEnum::Finished;
        row.year = parseYear(year);
        row.rating = starsFromScale(c.value(r, "Rating"), 5);
        row.review = htmlToText(c.value(r, "Review"));
        row.genres = genresFrom(c.value(r, "Tags"));
        // The Letterboxd files do not share all their columns; one without "Watched Date" yields
        // an empty text there and falls back to "Date".
        chooseDate(row, out, {{DateKind::Finished, c.value(r, "Watched Date")}, {DateKind::Added, c.value(r, "Date")}});
        if (!row.review.isEmpty() && row.createdAt)
            row.reviewDate = row.createdAt->date();
        // The year is part of the identity as trimmed text, so remakes under one name stay apart.
        // Since the same film can come from several files, any change to this key changes which
        // rows the plan can merge.
        row.identity = QStringLiteral("lb:") + name.simplified().toCaseFolded() + u'\x1f' + year;
        row.distinction = year;
        out.rows.append(row);
    });
}

// Only the first four columns are compared, exactly and in order. What follows them differs
// between files and is left to readLetterboxd.
bool isLetterboxdHeader(const QStringList &header)
{
    return header.size() >= 4 && header[0] == u"Date" && header[1] == u"Name" && header[2] == u"Year" &&
           header[3] == u"Letterboxd URI";
}

ParsedImport readCsv(const QByteArray &bytes, const QString &fileName, ImportControl &control)
{
    ParsedImport out;
    const QString text = decodeCsvText(bytes, &out.encodingNote);
    control.enter(ImportPhase::Reading, text.size());
    const QStringList header = headerOf(text);
    const Columns c(header);
    // Tests run from top to bottom and the first match wins. Extra columns do not prevent a match,
    // since hasAll asks only for presence.
    if (c.hasAll({"Title", "Author", "My Rating", "Exclusive Shelf"})) {
        out.format = ImportFormat::Goodreads;
        readGoodreads(text, control, out);
    } else if (c.hasAll({"Title", "Authors", "Read Status", "Star Rating"})) {
        out.format = ImportFormat::StoryGraph;
        readStoryGraph(text, control, out);
    } else if (isLetterboxdHeader(header)) {
        out.format = ImportFormat::Letterboxd;
        readLetterboxd(QFileInfo(fileName).fileName(), text, control, out);
    } else if (c.hasAll({"Position", "Const", "Created", "Title", "Title Type"})) {
        // Tried before the ratings test, so a file that satisfies both is labelled a watchlist.
        // The label is all that differs: both branches call readImdb, which works out the status
        // row by row.
        out.format = ImportFormat::ImdbWatchlist;
        readImdb(text, control, out);
    } else if (c.hasAll({"Const", "Your Rating", "Date Rated", "Title", "Title Type"})) {
        out.format = ImportFormat::ImdbRatings;
        readImdb(text, control, out);
    } else if (header.mid(0, worksCsvHeader().size()) == worksCsvHeader()) {
        // Only the leading columns are compared, so a file with further columns after the known
        // ones is still accepted. A header shorter than the known one fails, as mid() then returns
        // a shorter list.
        out.format = ImportFormat::TalvoCsv;
        readTalvoCsv(text, control, out);
    } else {
        throw ImportError(notRecognised());
    }
    return out;
}

// --- XML formats ---

// A row that starts at the XML reader's current element; every 256 rows
// the cancel is looked at.
ImportRow xmlRow(QXmlStreamReader &xml, ImportControl &control, int &entries, const QString &type)
{
    // The counter belongs to the caller and runs across the whole document. readTellico also uses
    // it, after this call, to number entries that have no id.
    if (++entries % 256 == 0)
        checkCancel(control);
    ImportRow row;
    row.line = int(xml.lineNumber());
    row.typeName = type;
    return row;
}

// Joins the text of nested elements instead of raising an error on them, and leaves the reader on
// the element's end tag, where a readNextStartElement loop can go on to the next sibling.
QString childText(QXmlStreamReader &xml) { return xml.readElementText(QXmlStreamReader::IncludeChildElements); }

void readMyAnimeList(QXmlStreamReader &xml, ImportControl &control, ParsedImport &out)
{
    out.format = ImportFormat::MyAnimeList;
    int entries = 0;
    while (xml.readNextStartElement()) {
        const bool anime = xml.name() == u"anime";
        if (!anime && xml.name() != u"manga") {
            xml.skipCurrentElement();
            continue;
        }
        ImportRow row = xmlRow(xml, control, entries, anime ? QStringLiteral("Animes") : QStringLiteral("Mangas"));
        QString started, finished, id;
        // Each branch must consume its element, through childText or skipCurrentElement. A branch
        // that did neither would make the loop descend into that element's children and stop at
        // its end tag, cutting the entry short.
        while (xml.readNextStartElement()) {
            const auto n = xml.name();
            if (n == u"series_title" || n == u"manga_title")
                row.title = childText(xml);
            else if (n == u"series_animedb_id" || n == u"manga_mangadb_id")
                id = childText(xml).trimmed();
            else if (n == u"my_finish_date")
                finished = childText(xml);
            else if (n == u"my_status")
                row.status = myAnimeListStatus(childText(xml));
            else if (n == u"my_score")
                row.rating = starsFromScale(childText(xml), 10);
            else if (n == u"my_comments")
                row.review = htmlToText(childText(xml));
            else if (n == u"my_tags")
                row.genres = genresFrom(childText(xml));
            else if (n == u"my_start_date")
                started = childText(xml);
            else
                xml.skipCurrentElement();
        }
        chooseDate(row, out, {{DateKind::Finished, finished}, {DateKind::Started, started}});
        // Anime and manga are numbered separately, so the kind goes into the identity: anime 20
        // and manga 20 are two works. Without an id the identity is left alone.
        if (!id.isEmpty())
            row.identity = QStringLiteral("mal:%1:%2").arg(anime ? u'a' : u'm').arg(id);
        row.distinction = row.typeName;
        out.rows.append(row);
        control.done.store(xml.characterOffset());
    }
}

// Accepts both shapes of the date: child elements, where year 2021, month 3 and day 7 become
// "2021-3-7", and plain text directly inside the element. Must be called on the cdate start tag
// and stops at its end tag, or at the end of a damaged document.
std::optional<QDateTime> tellicoDate(QXmlStreamReader &xml)
{
    QString y, m, d, text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cdate")
            break;
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        if (token == QXmlStreamReader::StartElement) {
            const QString n = xml.name().toString();
            // childText also consumes the child's end tag, so the end tag the loop meets next is
            // that of cdate. A child that is neither year nor month is taken as the day.
            const QString v = childText(xml);
            (n == u"year" ? y : n == u"month" ? m : d) = v;
        }
    }
    // Blank text between the children also lands in `text`, so the year is looked at first and the
    // collected text is used only when there is none.
    if (!y.isEmpty())
        return parseImportDate(QStringLiteral("%1-%2-%3").arg(y.trimmed(), m.trimmed(), d.trimmed()));
    return parseImportDate(text);
}

void readTellicoEntry(QXmlStreamReader &xml, ImportRow &row, QString &coverId, bool &readGiven)
{
    while (xml.readNextStartElement()) {
        const auto n = xml.name();
        if (n == u"authors" || n == u"artists" || n == u"directors") {
            QStringList names;
            while (xml.readNextStartElement())
                names << childText(xml).simplified();
            // The first name of the first non-empty list wins; later lists are still read through
            // so that the reader stays in step.
            if (row.distinction.isEmpty() && !names.isEmpty())
                row.distinction = names.first();
        } else if (n == u"title") {
            row.title = childText(xml);
        } else if (n == u"genres") {
            QStringList names;
            while (xml.readNextStartElement())
                names << childText(xml);
            row.genres = cleanGenres(names);
        } else if (n == u"genre") {
            // Adds to the genres gathered so far, so repeated <genre> elements accumulate, whereas
            // a <genres> list replaces them.
            row.genres = cleanGenres(row.genres + QStringList{childText(xml)});
        } else if (n == u"rating") {
            row.rating = starsFromScale(childText(xml), 5);
        } else if (n == u"comments") {
            row.review = htmlToText(childText(xml));
        } else if (n == u"cover") {
            coverId = childText(xml).trimmed();
        } else if (n == u"cdate") {
            row.createdAt = tellicoDate(xml);
            row.dateKind = row.createdAt ? DateKind::Added : DateKind::None;
        } else if (n == u"read" || n == u"completed") {
            readGiven = true;
            const QString v = childText(xml).trimmed().toLower();
            row.status = (v == u"true" || v == u"1" || v == u"yes") ? StatusEnum::Finished : StatusEnum::Desired;
        } else if (n == u"year" || n == u"pub_year") {
            // The first year that parses is kept. An unreadable one leaves the field empty, and a
            // later year or pub_year gets its turn.
            if (!row.year)
                row.year = parseYear(childText(xml));
            else
                xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
}

inline constexpr const char16_t *kTellicoNamespace = u"http://periapsis.org/tellico/";

// The covers a Tellico XML file holds inline, base64 in <images>.
void readTellicoImages(QXmlStreamReader &xml, QHash<QString, QByteArray> &embedded)
{
    while (xml.readNextStartElement()) {
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        // Decoding skips characters outside the base64 alphabet, so data wrapped over several
        // lines is read whole. An image element without data is not stored, which leaves the id
        // free to be found elsewhere.
        const QByteArray data = QByteArray::fromBase64(childText(xml).toLatin1());
        if (!data.isEmpty())
            embedded.insert(id, data);
    }
}

// `images`: the covers read with the file; `deferred`: those left in the
// archive until the works are written.
void readTellico(QXmlStreamReader &xml, const QHash<QString, QByteArray> &images, const QSet<QString> &deferred,
                 ImportControl &control, ParsedImport &out)
{
    out.format = ImportFormat::Tellico;
    QHash<QString, QByteArray> embedded;
    // Rows are noted by index, not by pointer, because appending to out.rows may move them. The
    // covers are joined at the end since <images> can come after the entries that name them.
    QList<QPair<qsizetype, QString>> covers; // row index -> image id
    std::optional<QString> type;
    int entries = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"collection") {
            const int kind = xml.attributes().value(QStringLiteral("type")).toInt();
            // A missing or non-numeric type attribute converts to 0 and is looked up like any
            // other number. An unsupported collection stops the whole import, not just that
            // collection.
            type = tellicoTypeName(kind);
            if (!type)
                throw ImportError(QStringLiteral("Cette collection Tellico (type %1) n'est pas prise en charge : seuls "
                                                 "les livres, vidéos, albums et jeux le sont.")
                                      .arg(kind));
            const bool books = kind == 2;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"images") {
                    readTellicoImages(xml, embedded);
                    continue;
                }
                if (xml.name() != u"entry") {
                    xml.skipCurrentElement();
                    continue;
                }
                const QString entryId = xml.attributes().value(QStringLiteral("id")).toString();
                ImportRow row = xmlRow(xml, control, entries, *type);
                QString coverId;
                bool readGiven = false;
                readTellicoEntry(xml, row, coverId, readGiven);
                // Tellico writes a yes/no field only when it is yes: a book
                // without <read> was not read.
                if (books && !readGiven)
                    row.status = StatusEnum::Desired;
                row.identity = QStringLiteral("tellico:") + (entryId.isEmpty() ? QString::number(entries) : entryId);
                // Films and games of one title are told apart by their year.
                if (row.year && (row.distinction.isEmpty() || !(kind == 2 || kind == 4)))
                    row.distinction = QString::number(*row.year);
                // The index is taken before the append below and so equals the place this row is
                // about to get; swapping the two steps would give the cover to the following row.
                if (!coverId.isEmpty())
                    covers.append({out.rows.size(), coverId});
                out.rows.append(row);
                control.done.store(xml.characterOffset());
            }
        } else if (xml.name() == u"images") {
            readTellicoImages(xml, embedded);
        } else {
            xml.skipCurrentElement();
        }
    }
    for (const auto &[index, id] : covers) {
        ImportRow &row = out.rows[index];
        // Images from the archive come before those embedded in the XML. Only when neither has
        // data is a deferred name used, and the row then carries the entry's path instead of the
        // bytes.
        row.cover = images.value(id, embedded.value(id));
        if (row.cover.isEmpty() && deferred.contains(id))
            row.coverEntry = QStringLiteral("images/") + id;
    }
}

ParsedImport readXml(const QByteArray &bytes, const QHash<QString, QByteArray> &images, ImportControl &control,
                     const QSet<QString> &deferred = {})
{
    ParsedImport out;
    control.enter(ImportPhase::Reading, bytes.size());
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        throw ImportError(notRecognised());
    // The namespace is checked for Tellico only, as "tellico" alone would not prove the layout
    // expected here.
    if (xml.name() == u"myanimelist")
        readMyAnimeList(xml, control, out);
    else if (xml.name() == u"tellico" && xml.namespaceUri() == QStringView(kTellicoNamespace))
        readTellico(xml, images, deferred, control, out);
    else
        throw ImportError(notRecognised());
    // The reader loops simply end when the XML breaks, without throwing, so this is where damage
    // comes to light. A premature end is told apart to give the clearer message that the file is
    // cut off.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        // What was read before the damage is kept; the rest is said refused.
        out.refused.append(
            {int(xml.lineNumber()), QStringLiteral("XML illisible à partir d'ici : %1").arg(xml.errorString())});
    } else if (xml.hasError()) {
        out.refused.append({int(xml.lineNumber()), QStringLiteral("fichier XML tronqué : la fin manque")});
    }
    // The readers store a character offset while the total is in bytes; with accented text the
    // offset falls short, so the end is set explicitly.
    control.done.store(bytes.size());
    return out;
}

// Matches whole folder names, at the top or deeper: "deleted/diary.csv" and
// "export/deleted/diary.csv" are skipped, "undeleted/diary.csv" is not. These folders would
// otherwise supply files with the same names as the live ones.
bool inSkippedFolder(const QString &path)
{
    const QString lower = path.toLower();
    return lower.startsWith(u"deleted/") || lower.startsWith(u"orphaned/") || lower.contains(u"/deleted/") ||
           lower.contains(u"/orphaned/");
}

// The order is also the reading order in readZipContent, and the names must stay lower-case
// because they are compared with lower-cased file names.
const QStringList &letterboxdFiles()
{
    static const QStringList names = {QStringLiteral("watchlist.csv"), QStringLiteral("watched.csv"),
                                      QStringLiteral("diary.csv"), QStringLiteral("ratings.csv"),
                                      QStringLiteral("reviews.csv")};
    return names;
}

// The entries of an archive that an export of a known format holds.
bool wantedEntry(const QString &path)
{
    // File names are matched in any folder and any case, but covers only under a top-level
    // "images/" in that exact case. readZipContent sorts entries by the same tests, so a new kind
    // of entry has to be added in both places.
    const QString base = QFileInfo(path).fileName().toLower();
    return !inSkippedFolder(path) &&
           (base == u"tellico.xml" || path.startsWith(u"images/") || letterboxdFiles().contains(base));
}

ParsedImport readZipContent(const QList<ArchiveEntry> &entries, ImportControl &control,
                            const QSet<QString> &deferredImages = {})
{
    const QStringList &letterboxdFiles = talvo::letterboxdFiles();
    QHash<QString, QByteArray> images;
    const QByteArray *tellico = nullptr;
    QMap<int, const ArchiveEntry *> letterboxd; // in the order of letterboxdFiles
    for (const ArchiveEntry &e : entries) {
        const QString base = QFileInfo(e.path).fileName().toLower();
        if (base == u"tellico.xml")
            tellico = &e.data;
        else if (e.path.startsWith(u"images/"))
            images.insert(e.path.mid(7), e.data);
        else if (const int i = int(letterboxdFiles.indexOf(base)); i >= 0 && !letterboxd.contains(i))
            letterboxd.insert(i, &e);
    }
    // A Tellico file takes precedence over any CSV files beside it.
    if (tellico)
        return readXml(*tellico, images, control, deferredImages);
    if (letterboxd.isEmpty())
        throw ImportError(notRecognised());
    ParsedImport out;
    out.format = ImportFormat::Letterboxd;
    for (const ArchiveEntry *e : letterboxd) {
        QString note;
        const QString text = decodeCsvText(e->data, &note);
        if (!note.isEmpty())
            out.encodingNote = note;
        // The name alone is not proof: one CSV with another header makes the whole archive
        // unrecognised, even after earlier files were read.
        if (!isLetterboxdHeader(headerOf(text)))
            throw ImportError(notRecognised());
        // Each file enters the phase anew with its own size, so progress restarts from file to
        // file.
        control.enter(ImportPhase::Reading, text.size());
        readLetterboxd(e->path, text, control, out);
    }
    return out;
}

ParsedImport readZip(const QByteArray &bytes, ImportControl &control)
{
    return readZipContent(readZipEntries(bytes, wantedEntry), control);
}

bool looksLikeXml(const QByteArray &bytes)
{
    // A byte order mark and leading blanks are passed over before looking for "<". This is only a
    // hint; readXml still checks the root element.
    QByteArrayView v(bytes);
    if (v.startsWith("\xEF\xBB\xBF"))
        v = v.sliced(3);
    return v.trimmed().startsWith("<");
}

ParsedImport readContent(const QByteArray &bytes, const QString &fileName, ImportControl &control, bool unpacked)
{
    if (bytes.trimmed().isEmpty())
        throw ImportError(notRecognised());
    if (looksLikeZip(bytes))
        return readZip(bytes, control);
    // One layer of gzip is opened: `unpacked` is true on the second pass, so gzip inside gzip is
    // refused and the recursion ends. A zip inside gzip is still read, as that test comes earlier.
    if (looksLikeGzip(bytes)) {
        if (unpacked)
            throw ImportError(notRecognised());
        QString inner = fileName;
        // "watchlist.csv.gz" becomes "watchlist.csv", so readers and messages see the name of the
        // content itself.
        if (inner.endsWith(QStringLiteral(".gz"), Qt::CaseInsensitive))
            inner.chop(3);
        return readContent(gunzip(bytes), inner, control, true);
    }
    if (looksLikeXml(bytes))
        return readXml(bytes, {}, control);
    // CSV comes last because it has no signature; readCsv refuses the text if its header matches
    // nothing.
    return readCsv(bytes, fileName, control);
}

} // namespace

ParsedImport recogniseAndRead(const QByteArray &bytes, const QString &fileName, ImportControl &control)
{
    return readContent(bytes, fileName, control, false);
}

ParsedImport readZipArchiveFile(const QString &path, ImportControl &control)
{
    // The total is not known until the entries are out of the archive, hence 0; the reader chosen
    // later enters the phase again with a real size.
    control.enter(ImportPhase::Reading, 0);
    // The covers stay in the archive: only their names are noted, and the
    // writer reads them one at a time.
    QSet<QString> images;
    // The filter doubles as a collector: a cover's name is noted and false returned, so its bytes
    // stay out of memory. The names must all be gathered before readZipContent runs, since
    // readTellico checks its cover ids against them.
    const QList<ArchiveEntry> entries = readZipFile(path, [&images](const QString &entry) {
        if (!wantedEntry(entry))
            return false;
        if (!entry.startsWith(u"images/"))
            return true;
        images.insert(entry.mid(7));
        return false;
    });
    ParsedImport out = readZipContent(entries, control, images);
    // The rows then hold paths inside this archive, so the file has to stay in place until the
    // covers have been written.
    if (!images.isEmpty())
        out.coverArchive = path;
    return out;
}

} // namespace talvo
