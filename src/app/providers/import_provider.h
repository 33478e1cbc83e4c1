#pragma once

#include "context/error_channel.h"
#include "importing/import_control.h"
#include "importing/import_plan.h"
#include "platform/platform.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

namespace talvo {

class AppDatabase;

// An import of another service's export as the window runs it: the file is
// read and planned on a worker, the preview shows the plan, and a
// confirmation writes it on the database's writer thread. Until the commit
// the user may cancel at any point and the library stays as it was.
//
// Emits changed() whenever the step, the progress or the plan changes;
// started() when a file begins to be read (the preview opens), finished()
// once it is over, with the French sentence of its outcome for the message
// area. A failure is told through the error channel, once, just before
// finished() comes with no sentence.
class ImportProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Step step READ step NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int progress READ progress NOTIFY changed)
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString formatName READ formatName NOTIFY changed)
    Q_PROPERTY(int toAddCount READ toAddCount NOTIFY changed)
    // "Livres : 3   ·   Films : 2", by media type and by status.
    Q_PROPERTY(QString addedByType READ addedByType NOTIFY changed)
    Q_PROPERTY(QString addedByStatus READ addedByStatus NOTIFY changed)
    Q_PROPERTY(int alreadyPresentCount READ alreadyPresentCount NOTIFY changed)
    // The works to add, one group per media type: {heading, lines} with
    // "Livres à ajouter" and the titles as they will be stored.
    Q_PROPERTY(QVariantList addedGroups READ addedGroups NOTIFY changed)
    // The titles left as they are, already in the library.
    Q_PROPERTY(QStringList alreadyPresent READ alreadyPresent NOTIFY changed)
    // One line each: "Dune → Dune (1965)".
    Q_PROPERTY(QStringList renamed READ renamed NOTIFY changed)
    // "Dune (lignes 3, 7)": rows of one work, merged.
    Q_PROPERTY(QStringList merged READ merged NOTIFY changed)
    // "Ligne 6 : <reason>".
    Q_PROPERTY(QStringList refused READ refused NOTIFY changed)
    // "<title as in the file> → <title shortened>".
    Q_PROPERTY(QStringList shortened READ shortened NOTIFY changed)
    // The genres the import creates, and those of the library it reuses.
    Q_PROPERTY(QStringList genresCreated READ genresCreated NOTIFY changed)
    Q_PROPERTY(QStringList genresReused READ genresReused NOTIFY changed)
    // "« Hologramm » : 2 lignes → Films".
    Q_PROPERTY(QStringList unknownTypes READ unknownTypes NOTIFY changed)
    // "3 dates illisibles : date de l'import", "" when every date was read.
    Q_PROPERTY(QString unreadableDates READ unreadableDates NOTIFY changed)
    Q_PROPERTY(QString encodingNote READ encodingNote NOTIFY changed)
public:
    // Idle: nothing under way. Reading: the file is read and planned.
    // Ready: the plan waits for a confirmation. Writing: the plan is written.
    enum Step { Idle, Reading, Ready, Writing };
    Q_ENUM(Step)

    // Reads the library's titles from `db`'s file; chooseFile opens
    // `fileDialog` (without one it fails). Without a channel the provider
    // keeps one of its own.
    ImportProvider(AppDatabase &db, std::shared_ptr<FileDialogService> fileDialog = {}, ErrorChannel *errors = nullptr,
                   QObject *parent = nullptr);
    ~ImportProvider() override;
    static ImportProvider *create(QQmlEngine *, QJSEngine *);

    // Opens the file dialog on the exports' patterns; a chosen file is read.
    Q_INVOKABLE void chooseFile();
    // Starts reading a file given as a path or a file URL (a drop). False,
    // and nothing done, while an import is under way or for anything but a
    // local file.
    Q_INVOKABLE bool openFile(const QVariant &file);
    // Writes the plan shown. False, and nothing done, without one.
    Q_INVOKABLE bool confirm();
    // Stops what is under way, or drops the plan shown; nothing is written.
    // Once the write has committed, the import ends as written.
    Q_INVOKABLE void cancel();

    Step step() const { return m_step; }
    bool busy() const { return m_step == Reading || m_step == Writing; }
    int progress() const { return m_progress; }
    QString phaseText() const;
    QString fileName() const { return m_fileName; }
    QString formatName() const;
    int toAddCount() const { return m_plan ? int(m_plan->toAdd.size()) : 0; }
    QString addedByType() const { return m_preview.byType; }
    QString addedByStatus() const { return m_preview.byStatus; }
    int alreadyPresentCount() const { return m_plan ? int(m_plan->alreadyPresent.size()) : 0; }
    QStringList renamed() const { return m_preview.renamed; }
    QStringList merged() const { return m_preview.merged; }
    QStringList refused() const { return m_preview.refused; }
    QStringList shortened() const { return m_preview.shortened; }
    QVariantList addedGroups() const { return m_preview.addedGroups; }
    QStringList alreadyPresent() const { return m_plan ? m_plan->alreadyPresent : QStringList(); }
    QStringList genresCreated() const { return m_plan ? m_plan->genresCreated : QStringList(); }
    QStringList genresReused() const { return m_plan ? m_plan->genresReused : QStringList(); }
    QStringList unknownTypes() const { return m_preview.unknownTypes; }
    QString unreadableDates() const { return m_preview.unreadableDates; }
    QString encodingNote() const { return m_plan ? m_plan->encodingNote : QString(); }
    const std::optional<ImportPlan> &plan() const { return m_plan; }

signals:
    void changed();
    void started();
    // `written`: works were committed; the lists should be read again.
    // `message`: "" when the import failed (ErrorChannel holds why).
    void finished(bool written, const QString &message);

private:
    // One result of the worker: the plan or the French reason it failed.
    struct Prepared;
    void planReady(quint64 run, const Prepared &prepared);
    void end(bool written, const QString &message);
    void fail(const AppError &error);
    void setStep(Step step);
    void pollProgress();

    AppDatabase &m_db;
    std::shared_ptr<FileDialogService> m_fileDialog;
    ErrorChannel *m_errors;
    // Shared with the worker or the writer, which may outlive a cancel.
    std::shared_ptr<ImportControl> m_control;
    // Counts the runs, so a cancelled read that answers late is ignored.
    quint64 m_run = 0;
    Step m_step = Idle;
    int m_progress = 0;
    ImportPhase m_phase = ImportPhase::Idle;
    QString m_fileName;
    std::optional<ImportPlan> m_plan;
    // The plan's texts for the preview.
    struct Preview {
        QString byType;
        QString byStatus;
        QStringList renamed;
        QStringList merged;
        QStringList refused;
        QStringList shortened;
        QStringList unknownTypes;
        QString unreadableDates;
        QVariantList addedGroups;
    };
    Preview m_preview;
    QTimer m_poll;
};

} // namespace talvo
