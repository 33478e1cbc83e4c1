// Times the list operations of MediaRepository on generated libraries.
//
// Each set is "works:KB" (covers of that many random bytes). Every set with
// covers has a twin without them: the same works, ratings, statuses, dates
// and genres, covers NULL. For each operation the counters give its median
// (median_ms), the same operation on the twin (floor_ms) and the ratio of
// the two: what the covers cost. Genre-filtered entries also give the ratio
// to the same page without the filter (vs_unfiltered). "scale/..." entries
// compare the first and last library pages of the 50,000-work set with
// those of the 1,000-work set. A page after the first is read as the
// program reads it while the user scrolls: after the last work of the page
// before. "late" pages are page 50, or the last full page of the list when
// it has fewer (the `page` counter says which). "naive/..." entries run the
// single joined query with a LIMIT on joined rows, the straightforward way,
// as a baseline.
//
// The two sides of a ratio are timed in alternation, $TALVO_BENCH_ROUNDS
// rounds each (default 201): at half a millisecond a few runs per side let
// one slow moment of the machine move a ratio by a third.
//
// Data sets are cached under $TALVO_BENCH_DIR (default /tmp/talvo-bench);
// $TALVO_BENCH_SETS picks them (default "10000:0,10000:300,2000:2048,
// 50000:0,1000:0"). The 300 KB and 2 MB sets take about 3 and 4 GB: delete
// the folder afterwards.

#include "database/media_repository.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace talvo;

namespace {

struct DataSet {
    int works;
    int coverKb;
    QString path() const
    {
        const QString dir = qEnvironmentVariable("TALVO_BENCH_DIR", "/tmp/talvo-bench");
        QDir().mkpath(dir);
        return QDir(dir).filePath(QStringLiteral("library_%1_%2kb.db").arg(works).arg(coverKb));
    }
};

std::map<QString, std::unique_ptr<AppDatabase>> &openSets()
{
    static std::map<QString, std::unique_ptr<AppDatabase>> sets;
    return sets;
}

AppDatabase &dataSet(const DataSet &d)
{
    auto &sets = openSets();
    const QString path = d.path();
    auto it = sets.find(path);
    if (it != sets.end())
        return *it->second;
    const bool fresh = !QFile::exists(path);
    auto db = std::make_unique<AppDatabase>([path] { return path; });
    db->insertDefaultUser();
    db->insertDefaultCategories();
    db->insertDefaultMediaTypes();
    if (fresh) {
        auto &c = db->connection();
        // Works come from one generator, cover bytes from another, so that a
        // set and its twin without covers hold the same works.
        QRandomGenerator rng(42);
        QByteArray cover(d.coverKb * 1024, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(cover.data()), cover.size() / 4);
        SQLite::Transaction tx(c);
        SQLite::Statement ins(c, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1)");
        SQLite::Statement link(c, "INSERT OR IGNORE INTO media_category (media_id, category_id) VALUES (?, ?)");
        for (int i = 0; i < d.works; ++i) {
            if (cover.size() >= 4)
                memcpy(cover.data(), &i, 4); // no two covers alike
            ins.bind(1, QStringLiteral("Oeuvre %1 %2").arg(rng.bounded(100000)).arg(i).toStdString());
            if (cover.isEmpty())
                ins.bind(2);
            else
                ins.bind(2, cover.constData(), int(cover.size()));
            ins.bind(3, double(1 + rng.bounded(5)));
            ins.bind(4, rng.bounded(10) == 0 ? 3 : int(rng.bounded(3)));
            ins.bind(5, 1 + int(rng.bounded(7)));
            ins.bind(6, static_cast<int64_t>(1600000000 + rng.bounded(100000000)));
            ins.exec();
            ins.reset();
            const qint64 id = c.getLastInsertRowid();
            const int genres = 1 + int(rng.bounded(3));
            for (int g = 0; g < genres; ++g) {
                link.bind(1, static_cast<int64_t>(id));
                link.bind(2, 1 + int(rng.bounded(14)));
                link.exec();
                link.reset();
            }
        }
        tx.commit();
    }
    return *sets.emplace(path, std::move(db)).first->second;
}

int rounds()
{
    bool set = false;
    const int n = qEnvironmentVariableIntValue("TALVO_BENCH_ROUNDS", &set);
    return set ? qMax(1, n) : 201;
}

double elapsedMs(const std::function<void()> &op)
{
    QElapsedTimer timer;
    timer.start();
    op();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

double medianMs(const std::function<void()> &op)
{
    std::vector<double> t;
    for (int i = 0; i < rounds(); ++i)
        t.push_back(elapsedMs(op));
    return median(t);
}

// Medians of `a` and `b` timed in alternation (a b, then b a), so that a
// slow moment of the machine or a warm cache favours neither side.
std::pair<double, double> pairedMediansMs(const std::function<void()> &a, const std::function<void()> &b)
{
    std::vector<double> ta, tb;
    for (int i = 0; i < rounds(); ++i) {
        if (i % 2) {
            tb.push_back(elapsedMs(b));
            ta.push_back(elapsedMs(a));
        } else {
            ta.push_back(elapsedMs(a));
            tb.push_back(elapsedMs(b));
        }
    }
    return {median(ta), median(tb)};
}

// The single joined query with a LIMIT on joined rows.
void naiveChunk(AppDatabase &db, const char *order, bool desc, int page, bool genre)
{
    std::string sql = "SELECT * FROM media LEFT OUTER JOIN media_category ON media_category.media_id = media.id "
                      "LEFT OUTER JOIN categories ON categories.id = media_category.category_id "
                      "LEFT OUTER JOIN media_types ON media_types.id = media.media_type_id WHERE ";
    if (genre)
        sql += "media_category.category_id IN (1, 2) AND ";
    sql += std::string("media.status <> 3 ORDER BY ") + order + (desc ? " DESC" : " ASC") + " LIMIT 20 OFFSET " +
           std::to_string((page - 1) * 20);
    SQLite::Statement s(db.connection(), sql);
    while (s.executeStep())
        benchmark::DoNotOptimize(s.getColumn(2).getBytes());
}

using ListOp = std::function<QList<Work>(MediaRepository &)>;

std::function<void()> timed(MediaRepository &repo, const ListOp &op)
{
    return [&repo, op] { benchmark::DoNotOptimize(op(repo)); };
}

QStringList ids(const QList<Work> &works)
{
    QStringList out;
    for (const auto &w : works)
        out << QString::number(w.id);
    return out;
}

// Times `op` on the set, and on its twin without covers as the floor.
void report(benchmark::State &state, const DataSet &d, const ListOp &op, const ListOp &unfiltered = {})
{
    AppDatabase &db = dataSet(d);
    MediaRepository repo(db);
    QList<Work> last;
    for (auto _ : state)
        last = op(repo);
    state.counters["works"] = double(last.size());
    if (d.coverKb > 0) {
        AppDatabase &twin = dataSet({d.works, 0});
        MediaRepository twinRepo(twin);
        if (ids(op(twinRepo)) != ids(last))
            state.SkipWithError("the set without covers lists other works");
        const auto [median, floor] = pairedMediansMs(timed(repo, op), timed(twinRepo, op));
        state.counters["median_ms"] = median;
        state.counters["floor_ms"] = floor;
        state.counters["ratio"] = floor > 0 ? median / floor : 0;
    } else {
        state.counters["median_ms"] = medianMs(timed(repo, op));
    }
    if (unfiltered) {
        const auto [filtered, plain] = pairedMediansMs(timed(repo, op), timed(repo, unfiltered));
        state.counters["vs_unfiltered"] = plain > 0 ? filtered / plain : 0;
    }
}

std::vector<DataSet> selectedSets()
{
    const QString spec = qEnvironmentVariable("TALVO_BENCH_SETS", "10000:0,10000:300,2000:2048,50000:0,1000:0");
    std::vector<DataSet> out;
    for (const auto &part : spec.split(',', Qt::SkipEmptyParts)) {
        const auto p = part.split(':');
        out.push_back({p.value(0).toInt(), p.value(1).toInt()});
    }
    return out;
}

// Page `page` of the library as the program reads it while the user
// scrolls: after the last work of the page before (found once, untimed).
// The sets and their twins hold the same works, so one cursor serves both.
ListOp pageAfterThePrevious(const MediaFilter &f, int page)
{
    auto previous = std::make_shared<std::optional<ListCursor>>();
    auto found = std::make_shared<bool>(false);
    return [=](MediaRepository &r) {
        if (!*found && page > 1)
            *previous = r.getMediaWithCategoriesPage(f, false, page - 1).end;
        *found = true;
        return r.getMediaWithCategoriesPage(f, false, page, *previous).works;
    };
}

int lastLibraryPage(AppDatabase &db)
{
    const int works = db.connection().execAndGet("SELECT COUNT(*) FROM media WHERE status <> 3").getInt();
    return qMax(1, (works + MediaRepository::pageSize - 1) / MediaRepository::pageSize);
}

// Genre ids of the seeded file: Action and Drame.
constexpr qint64 action = 1, drame = 2;

// Page 50 of the library (with or without the genre filter), or its last
// full page when it has fewer: a page past the end would time an empty one.
int latePage(AppDatabase &db, bool genre)
{
    std::string sql = "SELECT COUNT(*) FROM media WHERE status <> 3";
    if (genre)
        sql += " AND EXISTS (SELECT 1 FROM media_category WHERE media_id = media.id AND category_id IN (" +
               std::to_string(action) + ", " + std::to_string(drame) + "))";
    const int works = db.connection().execAndGet(sql).getInt();
    return std::clamp(works / MediaRepository::pageSize, 1, 50);
}

void registerAll()
{
    struct Key {
        const char *name;
        OrderEnum order;
        const char *column;
    };
    const Key keys[] = {{"recent", OrderEnum::Recent, "media.created_at"},
                        {"rating", OrderEnum::Rating, "media.rating"},
                        {"alphabetical", OrderEnum::Alphabetical, "media.name"}};
    const auto sets = selectedSets();
    for (const DataSet d : sets) {
        const std::string set = std::to_string(d.works) + "x" + std::to_string(d.coverKb) + "kb";
        for (const Key &k : keys) {
            for (bool genre : {false, true}) {
                for (bool late : {false, true}) {
                    const std::string label = set + "/" + k.name + (genre ? "/genres" : "") +
                                              (late ? "/late" : "/page1");
                    const MediaFilter plain({}, {}, {}, k.order, false);
                    const MediaFilter f({}, genre ? QList<qint64>{action, drame} : QList<qint64>{}, {}, k.order, false);
                    auto pageOf = [=] { return late ? latePage(dataSet(d), genre) : 1; };
                    benchmark::RegisterBenchmark(("list/" + label).c_str(),
                                                 [=](benchmark::State &st) {
                                                     const int page = pageOf();
                                                     st.counters["page"] = page;
                                                     report(st, d, pageAfterThePrevious(f, page),
                                                            genre ? pageAfterThePrevious(plain, page) : ListOp());
                                                 })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(3);
                    benchmark::RegisterBenchmark(("naive/" + label).c_str(),
                                                 [=](benchmark::State &st) {
                                                     AppDatabase &db = dataSet(d);
                                                     const int page = pageOf();
                                                     st.counters["page"] = page;
                                                     for (auto _ : st)
                                                         naiveChunk(db, k.column, true, page, genre);
                                                 })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(3);
                }
            }
        }
        const std::pair<const char *, ListOp> others[] = {
            {"wishlist", [](MediaRepository &r) { return r.getMediaWithCategoriesChunk({}, true, 1); }},
            {"search", [](MediaRepository &r) { return r.searchMedia("vre 4"); }},
            // Every title is compared: nothing starts with the text.
            {"search/none", [](MediaRepository &r) { return r.searchMedia("introuvable"); }},
            {"search/folded", [](MediaRepository &r) { return r.searchMedia("ŒUVRÉ 12"); }},
            {"search/wildcards", [](MediaRepository &r) { return r.searchMedia("4_1%9"); }},
            {"lastSearches", [](MediaRepository &r) { return r.getLastSearches(); }},
            {"byId", [](MediaRepository &r) { return QList<Work>{r.getMediaWithCategoriesById(7).value()}; }},
        };
        for (const auto &[name, op] : others)
            benchmark::RegisterBenchmark((std::string(name) + "/" + set).c_str(),
                                         [=, op = op](benchmark::State &st) { report(st, d, op); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        // A new connection to the file and its first search: the titles
        // are read and folded on a thread of their own from the opening on.
        benchmark::RegisterBenchmark(("search/first/" + set).c_str(),
                                     [=](benchmark::State &st) {
                                         dataSet(d);
                                         openSets().erase(
                                             d.path()); // its lock would keep the file from a second connection
                                         std::vector<double> times;
                                         for (auto _ : st) {
                                             AppDatabase db([path = d.path()] { return path; });
                                             times.push_back(elapsedMs([&] {
                                                 db.connection();
                                                 MediaRepository(db).searchMedia("introuvable");
                                             }));
                                         }
                                         st.counters["median_ms"] = median(times);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("count/" + set).c_str(),
                                     [=](benchmark::State &st) {
                                         AppDatabase &db = dataSet(d);
                                         MediaRepository repo(db);
                                         for (auto _ : st)
                                             benchmark::DoNotOptimize(repo.getMediaCount());
                                         st.counters["median_ms"] = medianMs([&] { repo.getMediaCount(); });
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }

    // How a page's time grows with the library: 50,000 works against 1,000.
    const bool scale = std::any_of(sets.begin(), sets.end(),
                                   [](const DataSet &d) { return d.works == 50000 && !d.coverKb; });
    if (!scale)
        return;
    for (const Key &k : keys) {
        for (bool lastPage : {false, true}) {
            const std::string label = std::string("scale/") + k.name + (lastPage ? "/last" : "/first");
            benchmark::RegisterBenchmark(label.c_str(),
                                         [=](benchmark::State &st) {
                                             const MediaFilter f({}, {}, {}, k.order, false);
                                             auto time = [&](const DataSet &d) {
                                                 AppDatabase &db = dataSet(d);
                                                 MediaRepository repo(db);
                                                 const int page = lastPage ? lastLibraryPage(db) : 1;
                                                 return medianMs(timed(repo, pageAfterThePrevious(f, page)));
                                             };
                                             double big = 0, small = 0;
                                             for (auto _ : st) {
                                                 big = time({50000, 0});
                                                 small = time({1000, 0});
                                             }
                                             st.counters["ms_50000"] = big;
                                             st.counters["ms_1000"] = small;
                                             st.counters["ratio"] = small > 0 ? big / small : 0;
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
