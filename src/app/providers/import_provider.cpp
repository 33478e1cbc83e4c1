/*
 * Runs an import in two stages, reading a file into a plan and then writing that plan, without
 * blocking the interface thread during the read. openFile() starts a worker whose result reaches
 * planReady(), which words the preview and moves to Ready; confirm() then starts the write.
 * Progress and cancellation go through a shared ImportControl, polled by a timer. end() brings the
 * step back to Idle and emits finished(), and fail() reports the error before it. m_run numbers
 * the reads so that late answers can be told apart.
 */
#include "import_provider.h"

#include "context/app_context.h"
#include "database/database.h"
#include "importing/importer.h"
#include "platform/pick_file.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

#include <functional>

namespace talvo {

namespace {

// How often the progress bar follows the worker.
constexpr int kPollMs = 100;

// Why the file could not be read or the database opened, told once: a
// refused file by its own reason, any other failure by its kind (the
// exception's own text goes to the console).
AppError currentFailure()
{
    // The bare throw rethrows the exception being handled, so this must be called from inside a
    // catch block; with no exception in flight it would end the program.
    try {
        throw;
    } catch (const ImportError &e) {
        return AppError{ErrorKind::InvalidInput, composeMessage(e.reason(), importConsequence()), e.what()};
    } catch (...) {
        return classifyError(std::current_exception(), importConsequence());
    }
}

// QMap iterates in ascending key order, which fixes the order of the parts. Callers name Key
// explicitly because it cannot be deduced from a lambda passed as std::function.
template <typename Key>
QString countsText(const QMap<Key, int> &counts, const std::function<QString(const Key &)> &name)
{
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << name(it.key()) + QStringLiteral(" : ") + QString::number(it.value());
    return parts.join(QStringLiteral("   ·   "));
}

QString typeCounts(const ImportPlan &plan)
{
    return countsText<QString>(plan.addedByType(), [](const QString &type) { return type; });
}

QString statusCounts(const ImportPlan &plan)
{
    return countsText<StatusEnum>(plan.addedByStatus(), [](const StatusEnum &status) { return statusLabel(status); });
}

QStringList renamedLines(const ImportPlan &plan)
{
    QStringList out;
    // The left side is the fitted title rather than the original one, so the line shows the
    // renaming alone; shortenedLines() shows the step from original to fitted.
    for (const PlannedWork &work : plan.renamedWorks())
        out << work.fittedTitle + QStringLiteral(" → ") + work.row.title;
    return out;
}

QStringList shortenedLines(const ImportPlan &plan)
{
    QStringList out;
    for (const PlannedWork &work : plan.shortenedWorks())
        out << work.originalTitle + QStringLiteral(" → ") + work.fittedTitle;
    return out;
}

QStringList unknownTypeLines(const ImportPlan &plan)
{
    QStringList out;
    for (auto it = plan.unknownTypes.cbegin(); it != plan.unknownTypes.cend(); ++it) {
        const int n = it.value().first;
        // The three texts go into one arg() call, which fills all places in a single pass: a type
        // name from the file that contains "%2" is not mistaken for a place.
        out << QStringLiteral("« %1 » : %2 → %3")
                   .arg(it.key(), n > 1 ? QStringLiteral("%1 lignes").arg(n) : QStringLiteral("1 ligne"),
                        it.value().second);
    }
    return out;
}

QVariantList addedGroupsOf(const ImportPlan &plan)
{
    // Groups come out sorted by type name, while titles inside a group keep the plan's order.
    QMap<QString, QStringList> byType;
    for (const PlannedWork &work : plan.toAdd)
        byType[work.row.typeName] << work.row.title;
    QVariantList out;
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        out << QVariantMap{{QStringLiteral("heading"), it.key() + QStringLiteral(" à ajouter")},
                           {QStringLiteral("lines"), it.value()}};
    return out;
}

QString unreadableDatesText(const ImportPlan &plan)
{
    const int n = plan.unreadableDates;
    if (n == 0)
        return {};
    return (n > 1 ? QStringLiteral("%1 dates illisibles").arg(n) : QStringLiteral("1 date illisible")) +
           QStringLiteral(" : date de l'import");
}

QStringList mergedLines(const ImportPlan &plan)
{
    QStringList out;
    // A title merged from rows 3 and 8 reads "Titre (lignes 3, 8)".
    for (const MergedTitle &title : plan.merged) {
        QStringList lines;
        for (int line : title.lines)
            lines << QString::number(line);
        out << title.title + QStringLiteral(" (lignes ") + lines.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return out;
}

QStringList refusedLines(const ImportPlan &plan)
{
    QStringList out;
    // The line number is filled in first and the text last, so a "%" sequence in the refusal text
    // is not filled in again.
    for (const RefusedRow &row : plan.refused)
        out << QStringLiteral("Ligne %1 : %2").arg(row.line).arg(refusedText(row));
    return out;
}

} // namespace

// What a read hands back to the interface thread. The plan is set on success; without a plan, the
// read was either cancelled or failed, and error counts in the latter case alone.
struct ImportProvider::Prepared {
    std::optional<ImportPlan> plan;
    bool cancelled = false;
    AppError error;
};

// Without a channel from the caller, the provider makes its own as a child, so m_errors is never
// null. The timer is set up here but runs only during a read or a write.
ImportProvider::ImportProvider(AppDatabase &db, std::shared_ptr<FileDialogService> fileDialog, ErrorChannel *errors,
                               QObject *parent)
    : QObject(parent), m_db(db), m_fileDialog(std::move(fileDialog)), m_errors(errors ? errors : new ErrorChannel(this))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &ImportProvider::pollProgress);
}

ImportProvider::~ImportProvider()
{
    // A worker still reading stops at its next row; its result is dropped.
    if (m_control)
        m_control->cancel();
}

ImportProvider *ImportProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new ImportProvider(context.database(), context.platform().fileDialog, ErrorChannel::forEngine(engine),
                                 engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void ImportProvider::chooseFile()
{
    if (busy())
        return;
    // The dialog may answer after the provider is gone; the QPointer is then null and the answer
    // is ignored. A dialog closed without a choice gives no path and changes nothing.
    QPointer<ImportProvider> self(this);
    m_errors->guard("pickImportFile", QStringLiteral("aucun fichier n'a été choisi"), [&] {
        pickImportFile(m_fileDialog.get(), [self](std::optional<QString> path) {
            if (self && path)
                self->openFile(*path);
        });
    });
}

// Accepts a file URL or a plain path. A URL with another scheme, such as https, is refused, as is
// an empty path. True means that a run has started, not that the file is readable: its failure
// comes later through the error channel and finished().
bool ImportProvider::openFile(const QVariant &file)
{
    if (busy())
        return false;
    const QUrl url = file.toUrl();
    const QString path = url.isLocalFile() ? url.toLocalFile() : file.toString();
    if (path.isEmpty() || (url.isValid() && !url.scheme().isEmpty() && !url.isLocalFile()))
        return false;

    QString databasePath;
    // An open failure is kept until the run has been announced, so it ends by the same path as a
    // failed read.
    std::optional<AppError> openFailure;
    try {
        m_db.connection();
        databasePath = m_db.path();
    } catch (...) {
        openFailure = currentFailure();
    }

    m_plan.reset();
    m_preview = {};
    m_fileName = QFileInfo(path).fileName();
    m_progress = 0;
    m_phase = ImportPhase::Reading;
    // Each stage gets a fresh control, because a cancelled one may still be held by a worker that
    // has not stopped yet.
    m_control = std::make_shared<ImportControl>();
    const quint64 run = ++m_run;
    setStep(Reading);
    emit started();
    if (openFailure) {
        // Queued so that openFile() returns before the failure is told; the caller sees started()
        // and true first, then the end of the run.
        QMetaObject::invokeMethod(
            this,
            [this, run, failure = *openFailure] {
                planReady(run, Prepared{{}, false, failure});
            },
            Qt::QueuedConnection);
        return true;
    }
    m_poll.start();

    auto *watcher = new QFutureWatcher<Prepared>(this);
    connect(watcher, &QFutureWatcher<Prepared>::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        planReady(run, watcher->result());
    });
    // The worker captures the control and two strings by value and never touches the provider,
    // which may be destroyed meanwhile. Exceptions are turned into a Prepared here, so result()
    // does not rethrow them on the interface thread.
    watcher->setFuture(QtConcurrent::run([control = m_control, path, databasePath] {
        Prepared out;
        try {
            out.plan = prepareImport(path, databasePath, *control);
        } catch (const ImportCancelled &) {
            out.cancelled = true;
        } catch (...) {
            out.error = currentFailure();
        }
        return out;
    }));
    return true;
}

// Takes the result of run number run, and drops it unless that run is still being read. For
// example, when read 1 is cancelled and read 2 started, the step is Reading again but 1 no longer
// equals m_run.
void ImportProvider::planReady(quint64 run, const Prepared &prepared)
{
    // A read cancelled before it ended was told already.
    if (run != m_run || m_step != Reading)
        return;
    m_poll.stop();
    if (prepared.cancelled) {
        end(false, ImportOutcome{.cancelled = true}.message());
        return;
    }
    if (!prepared.plan) {
        fail(prepared.error);
        return;
    }
    m_plan = prepared.plan;
    // Worded once: the progress polls notify often while the plan stays.
    m_preview = Preview{typeCounts(*m_plan),       statusCounts(*m_plan),        renamedLines(*m_plan),
                        mergedLines(*m_plan),      refusedLines(*m_plan),        shortenedLines(*m_plan),
                        unknownTypeLines(*m_plan), unreadableDatesText(*m_plan), addedGroupsOf(*m_plan)};
    m_progress = 100;
    setStep(Ready);
}

bool ImportProvider::confirm()
{
    if (m_step != Ready || !m_plan)
        return false;
    m_control = std::make_shared<ImportControl>();
    m_progress = 0;
    m_phase = ImportPhase::Writing;
    setStep(Writing);
    m_poll.start();
    // The write keeps the number of the read that made its plan; confirm() does not advance m_run.
    const quint64 run = m_run;
    // The callback holds its own share of the control, which is passed by reference, so the
    // control lives as long as the callback even if m_control is replaced.
    startImportWrite(m_db, this, *m_plan, *m_control, [this, run, control = m_control](const ImportOutcome &outcome) {
        if (run != m_run)
            return;
        m_poll.stop();
        // Neither written nor cancelled means failed. A cancelled write goes to end() with the
        // outcome's own message.
        if (!outcome.written && !outcome.cancelled)
            fail(AppError{outcome.errorKind, outcome.error, outcome.technical});
        else
            end(outcome.written, outcome.message());
    });
    return true;
}

// A read ends for the user at once, without waiting for the worker, whose later result planReady()
// ignores. A write stays in the Writing step until its callback tells how it ended.
void ImportProvider::cancel()
{
    switch (m_step) {
    case Idle: return;
    case Writing:
        // The writer rolls back and answers through confirm's callback;
        // after its commit the cancel comes too late and changes nothing.
        m_control->cancel();
        return;
    case Reading:
        m_control->cancel();
        m_poll.stop();
        [[fallthrough]];
    case Ready: end(false, ImportOutcome{.cancelled = true}.message()); return;
    }
}

void ImportProvider::end(bool written, const QString &message)
{
    // The plan and preview go before setStep() notifies, so views never see Idle with an old plan.
    // finished() comes last, when the provider is already at rest.
    m_plan.reset();
    m_preview = {};
    m_phase = ImportPhase::Idle;
    setStep(Idle);
    emit finished(written, message);
}

void ImportProvider::fail(const AppError &error)
{
    // Reported before end(), so the channel already holds the error when finished() arrives with
    // an empty message.
    m_errors->report("import", error);
    end(false, {});
}

void ImportProvider::setStep(Step step)
{
    m_step = step;
    emit changed();
}

void ImportProvider::pollProgress()
{
    // Compares with the last values shown, so a tick without progress does not make the views read
    // every property again.
    if (!m_control)
        return;
    const int percent = m_control->percent();
    const ImportPhase phase = m_control->phase.load();
    if (percent == m_progress && phase == m_phase)
        return;
    m_progress = percent;
    // Until the worker sets its phase, the control may still say Idle; the phase chosen when the
    // stage began is then kept.
    if (phase != ImportPhase::Idle)
        m_phase = phase;
    emit changed();
}

QString ImportProvider::phaseText() const
{
    switch (m_step) {
    case Idle:
    case Ready: return {};
    case Reading:
        // Reading covers two phases of the worker, told apart by the polled phase; the text
        // changes once Planning has been seen.
        return m_phase == ImportPhase::Planning ? QStringLiteral("Comparaison avec la bibliothèque…")
                                                : QStringLiteral("Lecture du fichier…");
    case Writing: return QStringLiteral("Ajout des oeuvres…");
    }
    return {};
}

// The namespace is written out because the member of the same name hides the free function.
QString ImportProvider::formatName() const { return m_plan ? talvo::formatName(m_plan->format) : QString(); }

} // namespace talvo
