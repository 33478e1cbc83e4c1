#include "importer.h"

#include "archive_reader.h"
#include "database/app_error.h"
#include "database/database.h"
#include "database/library_reads.h"
#include "database/media_repository.h"
#include "format_readers.h"
#include "talvo_library_reader.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>

namespace talvo {

ParsedImport readImportFile(const QString &filePath, ImportControl &control)
{
    control.enter(ImportPhase::Reading, 0);
    const QFileInfo info(filePath);
    if (!info.exists())
        throw ImportError(QStringLiteral("Fichier introuvable : %1").arg(filePath));
    if (!info.isFile())
        throw ImportError(QString::fromUtf8(kImportNotRecognisedMessage));
    // Another Talvo library (a backup, another computer's file) is read
    // through SQLite, read-only, whatever its size.
    if (isSqliteFile(filePath))
        return readTalvoLibrary(filePath, control);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("Ce fichier ne peut pas être lu : %1").arg(file.errorString()));
    // An archive is read entry by entry from the disk: its size is no limit,
    // what it expands to is.
    if (looksLikeZip(file.peek(4))) {
        file.close();
        return readZipArchiveFile(filePath, control);
    }
    if (info.size() > kImportMaxFileBytes)
        throw ImportError(QStringLiteral("Ce fichier dépasse %1 Mo : il n'a pas été importé.")
                              .arg(kImportMaxFileBytes / (1024 * 1024)));
    // Read with the cap again: the file may have grown since it was measured.
    const QByteArray bytes = file.read(kImportMaxFileBytes + 1);
    if (bytes.size() > kImportMaxFileBytes)
        throw ImportError(QStringLiteral("Ce fichier dépasse %1 Mo : il n'a pas été importé.")
                              .arg(kImportMaxFileBytes / (1024 * 1024)));
    return recogniseAndRead(bytes, info.fileName(), control);
}

ImportPlan prepareImport(const QString &filePath, const QString &databasePath, ImportControl &control)
{
    const ParsedImport parsed = readImportFile(filePath, control);
    return planImport(parsed, filePath, databasePath, control);
}

QString libraryRefusal(const QString &databasePath)
{
    if (!QFile::exists(databasePath))
        return {};
    try {
        const int version = readSchemaVersion(databasePath);
        if (version != 0 && version != AppDatabase::schemaVersion)
            return QString::fromUtf8(kDatabaseNewerMessage);
    } catch (const SQLite::Exception &) {
        return databaseErrorForUser(std::current_exception());
    }
    return {};
}

ImportPlan planImport(const ParsedImport &parsed, const QString &filePath, const QString &databasePath,
                      ImportControl &control)
{
    if (control.cancelled())
        throw ImportCancelled{};
    control.enter(ImportPhase::Planning, parsed.rows.size());
    ImportPlan plan = buildPlan(parsed, LibrarySnapshot::read(databasePath));
    plan.sourcePath = filePath;
    control.done.store(parsed.rows.size());
    return plan;
}

QString importConsequence() { return QStringLiteral("aucune oeuvre n'a été importée"); }

namespace {

// "1 oeuvre importée", "3 oeuvres importées": French counts take the plural
// from two on.
QString counted(int n, const char *singular, const char *plural)
{
    // Zero takes the singular as well: "0 oeuvre importée".
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n > 1 ? plural : singular));
}

} // namespace

QString ImportOutcome::message() const
{
    // A cancelled outcome gets no error text, so it needs its own sentence ahead of the branch
    // that returns `error`.
    if (cancelled)
        return QStringLiteral("Import annulé : aucune oeuvre n'a été ajoutée.");
    if (!written)
        return error;
    QString text = counted(added, "oeuvre importée", "oeuvres importées");
    // Zero counts are left out: 3 added, 1 present and 0 refused give "3 oeuvres importées, 1 déjà
    // présente."
    if (alreadyPresent > 0)
        text += QStringLiteral(", ") + counted(alreadyPresent, "déjà présente", "déjà présentes");
    if (refused > 0)
        text += QStringLiteral(", ") + counted(refused, "ligne refusée", "lignes refusées");
    return text + QLatin1Char('.');
}

namespace {

QString consequence() { return importConsequence(); }

// Ids by name, creating the missing names in the open transaction through
// the record layer, whose checks (a type's name of at most 50 characters...)
// hold here as on every other path.
class NamedRows {
public:
    using Make = Companion (*)(const QString &, qint64);
    NamedRows(AppDatabase &database, const char *table, Make make, bool foldCase)
        : m_database(database), m_make(make), m_foldCase(foldCase)
    {
        for (const auto &[id, name] : readNamedRows(database.connection(), QString::fromLatin1(table)))
            m_ids.insert(key(name), id);
    }
    qint64 idOf(const QString &name)
    {
        const QString k = key(name);
        if (const auto it = m_ids.constFind(k); it != m_ids.constEnd())
            return *it;
        const qint64 id = m_database.insert(m_make(name, 1));
        m_ids.insert(k, id);
        return id;
    }

private:
    // Both storing and looking up go through this, or a folded name would not be found again.
    // Genres fold case, so "Roman" and "roman" share an id; media types don't.
    QString key(const QString &name) const { return m_foldCase ? name.toCaseFolded() : name; }

    AppDatabase &m_database;
    Make m_make;
    bool m_foldCase;
    QHash<QString, qint64> m_ids;
};

// Each work is created as the screens create one (MediaRepository), all of
// them inside the one transaction of the import.
void writeWorks(AppDatabase &database, const ImportPlan &plan, ImportControl &control, ImportOutcome &outcome)
{
    SQLite::Database &db = database.connection();
    SQLite::Transaction tx(db);
    WorkInserter works(database);
    NamedRows types(database, "media_types", &MediaTypesCompanion::insert, false);
    NamedRows genres(database, "categories", &CategoriesCompanion::insert, true);
    TakenTitles taken(db);
    const QDateTime now = QDateTime::currentDateTime();
    QHash<QString, QList<qint64>> coverOwners; // archive entry -> works
    // Another library's covers are read from it as their works are written:
    // the memory holds one cover.
    const bool coversInLibrary = plan.format == ImportFormat::TalvoLibrary && !plan.coverArchive.isEmpty();
    std::unique_ptr<LibraryFile> library;
    for (const PlannedWork &work : plan.toAdd) {
        if (control.cancelled())
            throw ImportCancelled{};
        const ImportRow &row = work.row;
        if (taken.contains(row.title)) {
            // Added since the plan was made: the stored work stays as it is.
            ++outcome.alreadyPresent;
            control.wrote();
            continue;
        }
        NewWork created{.title = row.title,
                        .status = row.status,
                        .mediaTypeId = types.idOf(row.typeName),
                        .createdAt = row.createdAt.value_or(now),
                        .updatedAt = row.updatedAt};
        if (!row.cover.isEmpty())
            created.cover = row.cover;
        if (coversInLibrary && !row.coverEntry.isEmpty()) {
            if (!library)
                library = std::make_unique<LibraryFile>(plan.coverArchive);
            const qsizetype slash = row.coverEntry.indexOf(QLatin1Char('/'));
            if (QByteArray cover = library->cover(row.coverEntry.left(slash).toLongLong(),
                                                  row.coverEntry.mid(slash + 1));
                !cover.isEmpty())
                created.cover = std::move(cover);
        }
        if (row.rating)
            created.rating = double(*row.rating);
        if (!row.review.isEmpty())
            created.review = row.review;
        // Names that differ only in case are one genre, linked once.
        for (const QString &genre : row.genres)
            if (const qint64 id = genres.idOf(genre); !created.genreIds.contains(id))
                created.genreIds << id;
        const qint64 id = works.insert(created);
        if (!row.coverEntry.isEmpty() && !coversInLibrary)
            coverOwners[row.coverEntry] << id;
        ++outcome.added;
        control.wrote();
    }
    // Covers left in the archive are read now, one at a time, each written
    // to its works before the next is read: the memory holds one cover.
    if (!coverOwners.isEmpty() && !plan.coverArchive.isEmpty())
        forEachZipFileEntry(
            plan.coverArchive, [&](const QString &path) { return coverOwners.contains(path); },
            [&](ArchiveEntry &&entry) {
                if (control.cancelled())
                    throw ImportCancelled{};
                for (const qint64 id : coverOwners.value(entry.path))
                    database.update(MediaCompanion::empty().set("image", entry.data), QStringLiteral("id"), id);
            });
    if (control.cancelled())
        throw ImportCancelled{};
    tx.commit();
}

} // namespace

ImportOutcome writeImportPlan(AppDatabase &db, const ImportPlan &plan, ImportControl &control)
{
    ImportOutcome outcome;
    control.enter(ImportPhase::Writing, plan.toAdd.size());
    try {
        outcome.alreadyPresent = int(plan.alreadyPresent.size());
        outcome.refused = int(plan.refused.size());
        writeWorks(db, plan, control, outcome);
        outcome.written = true;
    } catch (const ImportCancelled &) {
        outcome = ImportOutcome{};
        outcome.cancelled = true;
    } catch (const LibraryFileError &e) {
        // The other library could no longer be read for its covers.
        outcome = ImportOutcome{};
        outcome.error = e.reason() + QStringLiteral(" : ") + consequence() + QLatin1Char('.');
    } catch (...) {
        const AppError error = classifyError(std::current_exception(), consequence());
        outcome = ImportOutcome{};
        outcome.error = error.message;
        outcome.errorKind = error.kind;
        outcome.technical = error.technical;
    }
    control.phase.store(ImportPhase::Done);
    return outcome;
}

void startImportWrite(AppDatabase &db, QObject *context, ImportPlan plan, ImportControl &control,
                      std::function<void(const ImportOutcome &)> done)
{
    auto outcome = std::make_shared<ImportOutcome>();
    db.writeInBackground(
        context, [&db, &control, outcome, plan = std::move(plan)] { *outcome = writeImportPlan(db, plan, control); },
        [outcome, done = std::move(done)](std::exception_ptr failure) {
            if (failure) {
                const AppError error = classifyError(failure, consequence());
                *outcome = ImportOutcome{};
                outcome->error = error.message;
                outcome->errorKind = error.kind;
                outcome->technical = error.technical;
            }
            done(*outcome);
        });
}

} // namespace talvo
