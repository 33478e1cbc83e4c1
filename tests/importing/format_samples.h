/*
 * Builds import files in memory for the importer's tests: CSV tables from a header string and maps
 * of column to value, and XML documents for MyAnimeList and Tellico. A test picks a header
 * constant, fills in by name the columns it cares about and gets bytes back, which it can wrap in
 * a zip or gzip before importing them. The headers are plain comma-joined names that table()
 * splits again, so a column name must not contain a comma.
 */
#pragma once

// One-work files of each format, built from the columns and elements the
// formats' own exports use.

#include "import_fixtures.h"

#include <QMap>

namespace talvo::test::samples {

using Values = QMap<QString, QString>;

// A header row and one row per map (columns not given stay empty).
inline QByteArray table(const QString &header, const QList<Values> &rows)
{
    const QStringList columns = header.split(u',');
    QList<QStringList> out{columns};
    for (const Values &v : rows) {
        // The header is walked, not the map, so a key missing from the header is dropped silently:
        // a misspelt column gives an empty field, not an error.
        QStringList row;
        for (const QString &c : columns)
            row << v.value(c);
        out << row;
    }
    return csv(out);
}

inline const QString kGoodreads = goodreadsHeader().join(u',');
inline const QString kStoryGraph = QStringLiteral(
    "Title,Authors,Contributors,ISBN/UID,Format,Read Status,Date Added,Last Date Read,Dates Read,Read Count,Moods,"
    "Pace,Character- or Plot-Driven?,Strong Character Development?,Loveable Characters?,Diverse Characters?,Flawed "
    "Characters?,Star Rating,Review,Content Warnings,Content Warning Description,Tags,Owned?");
inline const QString kLetterboxdDiary =
    QStringLiteral("Date,Name,Year,Letterboxd URI,Rating,Rewatch,Tags,Watched Date");
inline const QString kLetterboxdRatings = QStringLiteral("Date,Name,Year,Letterboxd URI,Rating");
inline const QString kLetterboxdReviews =
    QStringLiteral("Date,Name,Year,Letterboxd URI,Rating,Rewatch,Review,Tags,Watched Date");
inline const QString kLetterboxdPlain = QStringLiteral("Date,Name,Year,Letterboxd URI");
inline const QString kImdbRatings = QStringLiteral(
    "Const,Your Rating,Date Rated,Title,Original Title,URL,Title Type,IMDb Rating,Runtime (mins),Year,Genres,Num "
    "Votes,Release Date,Directors");
inline const QString kImdbWatchlist = QStringLiteral(
    "Position,Const,Created,Modified,Description,Title,Original Title,URL,Title Type,IMDb Rating,Runtime "
    "(mins),Year,Genres,Num Votes,Release Date,Directors,Your Rating,Date Rated");
// IMDb's list exports before late 2017.
inline const QString kImdbOldList = QStringLiteral(
    "position,const,created,modified,description,Title,Title type,Directors,You rated,IMDb Rating,Runtime "
    "(mins),Year,Genres,Num. Votes,Release Date (month/day/year),URL");
inline const QString kTalvo = QStringLiteral("Titre,Type,Statut,Note,Critique,Genres,Créé le,Modifié le");

// <myanimelist> with entries of `kind` ("anime" or "manga"), each a map of
// child element -> text.
inline QByteArray myAnimeList(const QString &kind, const QList<Values> &entries)
{
    // The export type is 1 for "anime" and 2 for any other kind.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<myanimelist>\n\t<myinfo>\n"
                                 "\t\t<user_export_type>%1</user_export_type>\n\t</myinfo>\n")
                      .arg(kind == u"anime" ? 1 : 2);
    for (const Values &e : entries) {
        xml += QStringLiteral("\t<%1>\n").arg(kind);
        // QMap iterates in key order, so my_status comes before series_title however the test
        // wrote them. The two-argument arg() fills both places in one pass, which keeps a value
        // holding "%1" intact. A value must not contain "]]>", which would end the CDATA section.
        for (auto it = e.begin(); it != e.end(); ++it)
            xml += QStringLiteral("\t\t<%1><![CDATA[%2]]></%1>\n").arg(it.key(), it.value());
        xml += QStringLiteral("\t</%1>\n").arg(kind);
    }
    return (xml + QStringLiteral("</myanimelist>\n")).toUtf8();
}

// tellico.xml of a collection of `type` with the given <entry> bodies.
inline QByteArray tellicoXml(int type, const QStringList &entries, const QString &images = {})
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tellico>\n"
                                 "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                                 " <collection title=\"Ma collection\" type=\"%1\">\n  <fields>\n"
                                 "   <field name=\"_default\"/>\n  </fields>\n")
                      .arg(type);
    int id = 1;
    // Ids count from 1. The body is substituted last, so a "%1" inside it is not taken for a
    // placeholder.
    for (const QString &e : entries)
        xml += QStringLiteral("  <entry id=\"%1\">\n%2\n  </entry>\n").arg(id++).arg(e);
    // The collection is closed before the images, which makes them its sibling. A test that needs
    // them inside has to insert them itself.
    xml += QStringLiteral(" </collection>\n");
    if (!images.isEmpty())
        xml += QStringLiteral(" <images>\n%1\n </images>\n").arg(images);
    return (xml + QStringLiteral("</tellico>\n")).toUtf8();
}

} // namespace talvo::test::samples
