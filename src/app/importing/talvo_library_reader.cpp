#include "talvo_library_reader.h"

#include "database/library_backup.h"

#include <cmath>

namespace talvo {

ParsedImport readTalvoLibrary(const QString &path, ImportControl &control)
{
    ParsedImport out;
    out.format = ImportFormat::TalvoLibrary;
    QList<LibraryFile::Work> works;
    try {
        LibraryFile file(path);
        file.checkIntegrity(false);
        works = file.works([&](qint64 done, qint64 total) {
            control.done.store(done);
            control.total.store(total);
            return !control.cancelled();
        });
    } catch (const LibraryFileError &e) {
        throw ImportError(e.reason());
    }
    if (control.cancelled())
        throw ImportCancelled{};
    out.coverArchive = path;
    int line = 0;
    for (LibraryFile::Work &w : works) {
        ++line;
        if (w.typeName.isEmpty()) {
            out.refused << RefusedRow{line, QStringLiteral("« %1 » n'a pas de type d'oeuvre").arg(w.title)};
            continue;
        }
        ImportRow row;
        row.line = line;
        row.title = w.title;
        row.typeName = w.typeName;
        row.status = w.status >= 0 && w.status <= 3 ? StatusEnum(w.status) : StatusEnum::Finished;
        if (w.rating && *w.rating >= 1)
            row.rating = int(std::lround(std::min(*w.rating, 5.0)));
        row.review = w.review;
        for (const QString &genre : std::as_const(w.genres))
            row.genres << genre.trimmed().left(kImportGenreMaxLength);
        row.createdAt = w.createdAt;
        row.updatedAt = w.updatedAt;
        // Read only as the work is written: a library of large covers is
        // never held in memory whole. The work is named by its id and its
        // title as stored there, so a file changed since the preview gives
        // no cover of another work.
        if (w.hasCover)
            row.coverEntry = QString::number(w.id) + QLatin1Char('/') + w.title;
        out.rows << std::move(row);
    }
    return out;
}

} // namespace talvo
