/*
 * Turns the library into the figures, texts and colours of the Bilan screen. open() and load()
 * read all the facts on a worker thread; factsRead() then lists the years and picks the period,
 * and show() rebuilds every list from the facts kept in m_facts. Changing the period with
 * setYear() or stepPeriod() therefore reads nothing again but the favourite works. A period is a
 * year, or no year for the whole library, which the views write as 0. saveImage() writes the
 * picture on a worker thread too and answers with messageRequested().
 */
#include "bilan_provider.h"

#include "bilan_texts.h"
#include "context/app_context.h"
#include "database/database.h"
#include "database/media_repository.h"
#include "models/media_model.h"

#include "base/log_line.h"

#include <QDir>
#include <QSaveFile>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace talvo {

namespace {

// Carries the outcome of a read from the worker to the interface thread: either the facts or the
// error is set.
struct FactsRead {
    std::shared_ptr<LibraryFacts> facts;
    std::exception_ptr error;
};

// Writes the picture and says how it went, in the words of the exports.
QString writeImage(const QImage &image, const std::function<std::optional<QString>()> &downloadsDir,
                   const QString &name)
{
    logLine(QStringLiteral("Début export Bilan"));
    // This runs on a worker thread, so it works from its arguments alone, and `downloadsDir` must
    // be callable from there. A function not set and a folder not found end in the same message.
    const std::optional<QString> dir = downloadsDir ? downloadsDir() : std::nullopt;
    if (!dir) {
        logLine(QStringLiteral("Dossier téléchargements introuvable"));
        return QStringLiteral("Impossible de trouver le dossier de téléchargements");
    }
    const QString target = QDir(*dir).filePath(name);
    QString why;
    if (image.isNull()) {
        why = QStringLiteral("l'image du bilan n'a pas pu être dessinée");
    } else {
        // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
        // export leaves an earlier picture of the same name as it was.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            why = QStringLiteral("impossible de créer %1 : %2").arg(target, out.errorString());
        else if (!image.save(&out, "PNG") || !out.commit())
            why = QStringLiteral("impossible d'écrire %1 : %2").arg(target, out.errorString());
    }
    if (!why.isEmpty()) {
        logLine(QStringLiteral("Erreur export: ") + why);
        return QStringLiteral("Erreur lors de l'export : ") + why;
    }
    logLine(QStringLiteral("Export réussi"));
    return QStringLiteral("Export réussi : ") + target;
}

} // namespace

BilanProvider::BilanProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, Platform platform,
                             ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_covers(std::move(covers)), m_platform(std::move(platform)),
      m_errors(errors ? errors : new ErrorChannel(this))
{
}

BilanProvider *BilanProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    auto *p = new BilanProvider(context.database(), context.covers(), context.platform(),
                                ErrorChannel::forEngine(engine), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void BilanProvider::open()
{
    // Forgets the user's choice, so that factsRead() picks the default year again; load() called
    // alone keeps the chosen year while it still has works.
    m_yearChosen = false;
    load();
}

void BilanProvider::load()
{
    QString path;
    try {
        // Opened here first: a journal left behind is rolled back before the
        // read-only connection of the read looks at the file.
        m_db.connection();
        // Only the path goes to the worker, which opens its own connection; m_db stays with this
        // thread.
        path = m_db.path();
    } catch (...) {
        // Told through the channel like every failure, then shown by the
        // screen itself in place of the figures.
        m_errors->report("bilan",
                         classifyError(std::current_exception(), QStringLiteral("le bilan n'a pas pu être lu")));
        m_loadError = m_errors->take();
        m_loading = false;
        emit changed();
        return;
    }
    // Each read takes the next number. If read 2 starts before read 1 ends, the result of read 1
    // is dropped, and m_loading stays true until read 2 is done.
    const quint64 run = ++m_run;
    m_loading = true;
    m_loadError.clear();
    emit changed();
    // A child of this object: if the provider is destroyed during a read, the watcher goes with it
    // and the handler is not called.
    auto *watcher = new QFutureWatcher<FactsRead>(this);
    connect(watcher, &QFutureWatcher<FactsRead>::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        if (run != m_run)
            return; // a later read replaces this one
        const FactsRead read = watcher->result();
        m_loading = false;
        // A failed read leaves m_facts and the figures of the last good one untouched; m_loadError
        // is what tells the screen.
        if (read.error) {
            m_errors->report("bilan", classifyError(read.error, QStringLiteral("le bilan n'a pas pu être lu")));
            m_loadError = m_errors->take();
            emit changed();
            return;
        }
        m_facts = read.facts;
        factsRead();
    });
    watcher->setFuture(QtConcurrent::run([path] {
        FactsRead out;
        try {
            out.facts = std::make_shared<LibraryFacts>(StatisticsRepository(path).readFacts());
        } catch (...) {
            // Kept as a value, because an exception leaving the worker function would be thrown by
            // watcher->result() inside the finished handler.
            out.error = std::current_exception();
        }
        return out;
    }));
}

void BilanProvider::factsRead()
{
    m_years = yearsWithWorks(*m_facts);
    m_periods.clear();
    // The whole library comes first, as year 0; stepPeriod() and setYear() rely on that value.
    m_periods << QVariantMap{{"year", 0},
                             {"label", QStringLiteral("Tout")},
                             {"accessibleName", QStringLiteral("Toutes les années")}};
    for (int y : std::as_const(m_years))
        m_periods << QVariantMap{{"year", y}, {"label", QString::number(y)}, {"accessibleName", QString::number(y)}};

    // A chosen year is kept only while it still has works. Otherwise the current year is taken if
    // it has any, else the first of m_years, and with no years at all the whole library.
    const bool keep = m_yearChosen && (!m_year || m_years.contains(*m_year));
    if (!keep) {
        const int current = QDate::currentDate().year();
        m_year = m_years.contains(current) ? std::optional(current)
                 : m_years.isEmpty()       ? std::nullopt
                                           : std::optional(m_years.first());
    }
    show(m_year);
}

bool BilanProvider::setYear(int year)
{
    // Refused before the first read has ended, since show() needs m_facts, and for a year without
    // works.
    if (!m_facts || (year != 0 && !m_years.contains(year)))
        return false;
    m_yearChosen = true;
    show(year == 0 ? std::nullopt : std::optional(year));
    return true;
}

bool BilanProvider::stepPeriod(int delta)
{
    // Finds the current period in the list, then moves by `delta`. With the periods 0, 2024 and
    // 2022 and 2024 shown, +1 goes from position 1 to 2 and shows 2022; another +1 gives 3, past
    // the end, and is refused. With no periods yet, every step is refused.
    int at = 0;
    for (int i = 0; i < m_periods.size(); ++i)
        if (m_periods[i].toMap().value("year").toInt() == year())
            at = i;
    const int to = at + delta;
    if (to < 0 || to >= m_periods.size())
        return false;
    return setYear(m_periods[to].toMap().value("year").toInt());
}

void BilanProvider::show(std::optional<int> year)
{
    m_year = year;
    // Computed first, because all the lists below and readFavourites() are drawn from these
    // figures; changed() comes once, after the last of them is replaced.
    m_figures = computeFigures(*m_facts, year);
    const PeriodFigures &f = m_figures;
    const QStringList labels = statusLabels();

    // byStatus is indexed in the order of statusLabels(): finished, in progress, abandoned,
    // desired. The plural starts above 1, as French has it: "0 mot", "1 mot", "2 mots". The
    // average is worded only when at least one work is rated.
    m_counts = QVariantMap{
        {"library", f.library()},
        {"libraryText", bilan::works(f.library())},
        {"statusText", QStringLiteral("%1 : %2 · %3 : %4 · %5 : %6")
                           .arg(labels[0], bilan::number(f.byStatus[0]), labels[1], bilan::number(f.byStatus[1]),
                                labels[2], bilan::number(f.byStatus[2]))},
        {"desired", f.byStatus[3]},
        {"desiredText", bilan::wishes(f.byStatus[3])},
        {"ratingText", f.rated > 0 ? QStringLiteral("Note moyenne : ") + bilan::stars(f.averageRating) +
                                         QStringLiteral(" (") + bilan::works(f.rated) +
                                         (f.rated > 1 ? QStringLiteral(" notées)") : QStringLiteral(" notée)"))
                                   : QStringLiteral("Aucune oeuvre notée")},
        {"reviewsText", f.reviews == 0
                            ? QStringLiteral("Aucune critique écrite")
                            : QStringLiteral("%1 %2 · %3 %4")
                                  .arg(bilan::number(f.reviews),
                                       f.reviews > 1 ? QStringLiteral("critiques") : QStringLiteral("critique"),
                                       bilan::number(f.reviewWords),
                                       f.reviewWords > 1 ? QStringLiteral("mots") : QStringLiteral("mot"))},
    };

    m_types.clear();
    m_statuses.clear();
    for (int i = 0; i < f.perType.size(); ++i) {
        const TypeFigures &t = f.perType[i];
        // An empty type gets no row, but `i` still counts it, so each type keeps its own colour.
        // If only the types at 0 and 2 have works, the second row takes colour 2, the same as its
        // segments in the columns below.
        if (t.total() == 0)
            continue;
        QString text = bilan::works(t.library());
        if (t.byStatus[3] > 0)
            text += QStringLiteral(" · ") + bilan::wishes(t.byStatus[3]);
        m_types << QVariantMap{{"id", t.type.id},
                               {"name", t.type.name},
                               {"color", typeColor(i)},
                               {"library", t.library()},
                               {"desired", t.byStatus[3]},
                               {"text", text},
                               {"accessibleName", t.type.name + QStringLiteral(" : ") + text}};
        QVariantList cells;
        for (int s = 0; s < 4; ++s)
            cells << QVariantMap{{"status", s},
                                 {"count", t.byStatus[s]},
                                 {"accessibleName", QStringLiteral("%1, %2 : %3")
                                                        .arg(t.type.name, labels[s], bilan::works(t.byStatus[s]))}};
        m_statuses << QVariantMap{{"typeId", t.type.id}, {"name", t.type.name}, {"cells", cells}};
    }

    m_columns.clear();
    m_columnMax = 0;
    // A column's key is a month when a year is shown, and a year otherwise.
    for (const TimeColumn &c : f.columns) {
        QVariantList segments;
        QStringList parts;
        for (int i = 0; i < c.perType.size(); ++i) {
            if (c.perType[i] == 0)
                continue;
            // c.perType must follow the order of m_facts->types, since the name and the colour are
            // both found by position.
            const QString name = m_facts->types[i].name;
            segments << QVariantMap{{"color", typeColor(i)}, {"count", c.perType[i]}, {"name", name}};
            parts << QStringLiteral("%1 %2").arg(bilan::number(c.perType[i]), name);
        }
        m_columnMax = std::max(m_columnMax, c.total);
        m_columns << QVariantMap{{"label", bilan::columnLabel(year, c.key)},
                                 {"shortLabel", year ? bilan::monthShort(c.key) : QString::number(c.key)},
                                 {"accessibleName", bilan::columnName(year, c.key, c.total)},
                                 {"description", parts.join(QStringLiteral(", "))},
                                 {"total", c.total},
                                 {"segments", segments}};
    }

    m_calendarNames.clear();
    m_calendarMax = 0;
    if (year) {
        // Position 0 of perDay is 1 January, so position 31 is 1 February, and position 59 is 1
        // March, or 29 February in a leap year.
        const QDate first(*year, 1, 1);
        for (int d = 0; d < f.perDay.size(); ++d) {
            m_calendarNames << bilan::dayName(first.addDays(d), f.perDay[d]);
            m_calendarMax = std::max(m_calendarMax, f.perDay[d]);
        }
    }
    // A separate pass, because a day's shade depends on the busiest day, known only once all the
    // days have been seen. For the whole library m_calendarMax stays 0, which makes any level 0.
    m_calendarLevels.clear();
    for (int n : f.perDay)
        m_calendarLevels << shadeLevel(n, m_calendarMax);

    m_ratings.clear();
    m_ratingMax = 0;
    // From five stars down; position 0 of ratings holds the works without a rating, listed last.
    for (int stars = 5; stars >= 0; --stars) {
        const int n = f.ratings[stars];
        const QString label = stars > 0 ? bilan::wholeStars(stars) : QStringLiteral("Sans note");
        m_ratingMax = std::max(m_ratingMax, n);
        m_ratings << QVariantMap{{"stars", stars},
                                 {"label", label},
                                 {"count", n},
                                 {"countText", bilan::number(n)},
                                 {"accessibleName", label + QStringLiteral(" : ") + bilan::works(n)}};
    }

    m_genres.clear();
    m_genreMax = 0;
    for (const GenreFigures &g : f.genres) {
        const QString average = g.rated > 0 ? QStringLiteral("note moyenne ") + bilan::stars(g.averageRating)
                                            : QStringLiteral("sans note");
        m_genreMax = std::max(m_genreMax, g.works);
        m_genres << QVariantMap{{"id", g.genre.id},
                                {"name", g.genre.name},
                                {"count", g.works},
                                {"countText", bilan::works(g.works)},
                                {"averageText", average},
                                {"accessibleName",
                                 QStringLiteral("%1 : %2, %3").arg(g.genre.name, bilan::works(g.works), average)}};
    }

    readFavourites();
    emit changed();
}

void BilanProvider::readFavourites()
{
    // Emptied before the read, so that a failure leaves no works from the period shown before.
    m_favourites.clear();
    if (m_figures.favourites.isEmpty())
        return;
    // A dozen works through the list index: a short read, with covers
    // registered to be drawn off the interface thread.
    m_errors->guard("bilanFavourites", QStringLiteral("les oeuvres les mieux notées n'ont pas pu être lues"), [&] {
        // The lambda captures by reference, and the assignment happens only once the works have
        // been read without an exception.
        m_favourites =
            MediaModel::fromWorks(MediaRepository(m_db).getMediaWithCategoriesByIds(m_figures.favourites, {}),
                                  m_covers);
    });
}

QVariantList BilanProvider::favourites() const
{
    QVariantList out;
    // These are plain pointers to works held by m_favourites, which the next show() replaces, so
    // the views must read the list again at changed().
    for (const auto &m : m_favourites)
        out << QVariant::fromValue(static_cast<QObject *>(m.get()));
    return out;
}

QString BilanProvider::title() const
{
    return m_year ? QStringLiteral("Bilan %1").arg(*m_year) : QStringLiteral("Bilan de toutes les années");
}

QString BilanProvider::emptyText() const
{
    // Three cases: a library with nothing in it, a year with nothing in it, and a period where
    // only desired works are found. The last sentence is also what a period with other works would
    // get, so the caller asks for this text only when there are none.
    if (!m_year && isEmpty())
        return QStringLiteral("Aucune oeuvre pour l'instant : le bilan se remplira avec les oeuvres ajoutées.");
    const QString when = m_year ? QStringLiteral("en %1").arg(*m_year) : QStringLiteral("pour l'instant");
    if (isEmpty())
        return QStringLiteral("Aucune oeuvre %1.").arg(when);
    return QStringLiteral("Aucune oeuvre terminée, en cours ou abandonnée %1 : seulement des envies.").arg(when);
}

QString BilanProvider::overTimeTitle() const
{
    return m_year ? QStringLiteral("Au fil des mois") : QStringLiteral("Au fil des années");
}

// Number of empty cells before 1 January in weeks that start on Monday. Qt counts Monday as 1 and
// Sunday as 7, so a year starting on a Monday gives 0 and one starting on a Sunday gives 6.
int BilanProvider::calendarOffset() const { return m_year ? QDate(*m_year, 1, 1).dayOfWeek() - 1 : 0; }

QString BilanProvider::busiestDayText() const
{
    return m_figures.busiestDay ? bilan::busiestDayText(*m_figures.busiestDay, m_figures.busiestDayWorks) : QString();
}

QString BilanProvider::longestRunText() const
{
    return m_figures.longestRun.days > 0 ? bilan::longestRunText(m_figures.longestRun.first, m_figures.longestRun.days)
                                         : QString();
}

QStringList BilanProvider::statusLabels() const
{
    // The order is a contract: show() uses positions 0 to 3 of this list for the same positions of
    // byStatus.
    return {statusLabel(StatusEnum::Finished), statusLabel(StatusEnum::InProgress), statusLabel(StatusEnum::Abandoned),
            statusLabel(StatusEnum::Desired)};
}

QString BilanProvider::numberText(int n) { return bilan::number(n); }

QString BilanProvider::worksText(int n) { return bilan::works(n); }

QString BilanProvider::starsText(double rating)
{
    // A whole rating such as 4.0 takes the wording of the rating rows; 3.5 goes through the
    // wording for averages.
    return rating == std::round(rating) ? bilan::wholeStars(int(rating)) : bilan::stars(rating);
}

QStringList BilanProvider::shades()
{
    // One shade for each level shadeLevel() can return, 0 to 4; the two must change together.
    return {QStringLiteral("#EBECEE"), QStringLiteral("#B8BDC4"), QStringLiteral("#7D848D"), QStringLiteral("#3F454C"),
            QStringLiteral("#000000")};
}

QString BilanProvider::typeColor(int index)
{
    static const QStringList colors = {"#1F2937", "#2F6FEB", "#E4A13A", "#D9534F", "#3BA272", "#8E6CCF", "#7A8A99"};
    // Beyond the seventh type the colours start again: index 7 takes colour 0 and index 9 colour
    // 2. The index must not be negative.
    return colors[index % colors.size()];
}

int BilanProvider::shadeLevel(int works, int busiest)
{
    if (works <= 0 || busiest <= 0)
        return 0;
    // On a log scale: one day of an import can hold hundreds of works, and
    // the ordinary days must still tell one work from five.
    const double share = std::log1p(double(works)) / std::log1p(double(busiest));
    // With a busiest day of 100 works, 1 work gives a share of 0.15, so 0.6 rounded up to level 1;
    // 5 works give 1.55 and level 2, 20 give 2.64 and level 3, 100 give level 4. The tiny
    // subtraction stops a rounding error from lifting an exact result: 9 works against 99 are a
    // share of one half, which must stay at level 2. A day with works gets at least 1, apart from
    // the empty days at 0.
    return std::clamp(int(std::ceil(4 * share - 1e-9)), 1, 4);
}

QString BilanProvider::imageFileName() const { return bilan::imageFileName(m_year); }

void BilanProvider::saveImage(const QImage &image)
{
    // One export at a time: a request made during another is ignored, without a message.
    if (m_savingImage)
        return;
    m_savingImage = true;
    emit savingImageChanged();
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before the message goes out, so a receiver of messageRequested() can already
        // start another export.
        m_savingImage = false;
        emit savingImageChanged();
        emit messageRequested(watcher->result());
    });
    // The image, the folder function and the file name are taken now, on this thread, so changing
    // the year while the picture is written does not change its name.
    watcher->setFuture(QtConcurrent::run(&writeImage, image, m_platform.downloadsDir, imageFileName()));
}

} // namespace talvo
