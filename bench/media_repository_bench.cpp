// Times the list operations of MediaRepository on generated libraries of
// 1,000 and 10,000 works with covers of 0, 300 KB and 2 MB random bytes.
//
// For each operation the counters give the floor (reading the same works'
// rows by primary key, which any implementation has to do) and the ratio of
// the median to it. "naive/..." entries run the single joined query with a
// LIMIT on joined rows, the straightforward way, as the baseline.
//
// Data sets are cached under $TALVO_BENCH_DIR (default /tmp/talvo-bench);
// $TALVO_BENCH_SETS picks them, e.g. "1000:0,1000:300,10000:300" (works:KB).

#include "database/media_repository.h"
#include "extensions/cover_image_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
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
        QRandomGenerator rng(42);
        QByteArray cover(d.coverKb * 1024, '\0');
        SQLite::Transaction tx(c);
        SQLite::Statement ins(c, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1)");
        SQLite::Statement link(c, "INSERT OR IGNORE INTO media_category (media_id, category_id) VALUES (?, ?)");
        for (int i = 0; i < d.works; ++i) {
            for (qsizetype k = 0; k + 4 <= cover.size(); k += 4) {
                const quint32 v = rng.generate();
                memcpy(cover.data() + k, &v, 4);
            }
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

double medianMs(const std::function<void()> &op, int runs = 7)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        op();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Reads the given works' rows by primary key, as the page itself must.
void readByKey(AppDatabase &db, const QList<MediaPtr> &works)
{
    for (const auto &w : works) {
        SQLite::Statement s(db.connection(), "SELECT * FROM media WHERE id = ?");
        s.bind(1, static_cast<int64_t>(w->id()));
        s.executeStep();
        benchmark::DoNotOptimize(s.getColumn(2).getBytes());
    }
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

// Works are released on the event loop, as in the program.
void releaseWorks() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void report(benchmark::State &state, AppDatabase &db, const std::function<QList<MediaPtr>()> &op)
{
    QList<MediaPtr> last;
    for (auto _ : state) {
        last = op();
        state.PauseTiming();
        releaseWorks();
        state.ResumeTiming();
    }
    const double median = medianMs([&] {
        op();
        releaseWorks();
    });
    const double floor = medianMs([&] { readByKey(db, last); });
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = floor > 0 ? median / floor : 0;
    state.counters["works"] = double(last.size());
}

std::vector<DataSet> selectedSets()
{
    const QString spec = qEnvironmentVariable("TALVO_BENCH_SETS", "1000:0,1000:300,1000:2048,10000:0,10000:300");
    std::vector<DataSet> out;
    for (const auto &part : spec.split(',', Qt::SkipEmptyParts)) {
        const auto p = part.split(':');
        out.push_back({p.value(0).toInt(), p.value(1).toInt()});
    }
    return out;
}

void registerAll()
{
    struct Key {
        const char *name;
        OrderEnum order;
        const char *column;
    };
    const Key keys[] = {{"recent", OrderEnum::recent, "media.created_at"},
                        {"rating", OrderEnum::rating, "media.rating"},
                        {"alphabetical", OrderEnum::alphabetical, "media.name"}};
    static CategoryModel action(1, QString("Action")), drame(2, QString("Drame"));
    for (const DataSet d : selectedSets()) {
        const std::string set = std::to_string(d.works) + "x" + std::to_string(d.coverKb) + "kb";
        for (const Key &k : keys) {
            for (bool genre : {false, true}) {
                // Page 50 needs 1,000 library works; the smaller sets use their
                // last full page instead.
                for (int page : {1, d.works >= 10000 ? 50 : 40}) {
                    const std::string label = set + "/" + k.name + (genre ? "/genres" : "") + "/page" + std::to_string(page);
                    benchmark::RegisterBenchmark(("list/" + label).c_str(), [=](benchmark::State &st) {
                        AppDatabase &db = dataSet(d);
                        MediaRepository repo(db, std::make_shared<CoverStore>());
                        const MediaFilter f(nullptr, genre ? QList<CategoryModel *>{&action, &drame} : QList<CategoryModel *>{},
                                            {}, k.order, false);
                        report(st, db, [&] { return repo.getMediaWithCategoriesChunk(f, false, page); });
                    })->Unit(benchmark::kMillisecond)->Iterations(3);
                    benchmark::RegisterBenchmark(("naive/" + label).c_str(), [=](benchmark::State &st) {
                        AppDatabase &db = dataSet(d);
                        for (auto _ : st)
                            naiveChunk(db, k.column, true, page, genre);
                    })->Unit(benchmark::kMillisecond)->Iterations(3);
                }
            }
        }
        benchmark::RegisterBenchmark(("wishlist/" + set).c_str(), [=](benchmark::State &st) {
            AppDatabase &db = dataSet(d);
            MediaRepository repo(db, std::make_shared<CoverStore>());
            report(st, db, [&] { return repo.getMediaWithCategoriesChunk({}, true, 1); });
        })->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("search/" + set).c_str(), [=](benchmark::State &st) {
            AppDatabase &db = dataSet(d);
            MediaRepository repo(db, std::make_shared<CoverStore>());
            report(st, db, [&] { return repo.searchMedia("vre 4"); });
        })->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("lastSearches/" + set).c_str(), [=](benchmark::State &st) {
            AppDatabase &db = dataSet(d);
            MediaRepository repo(db, std::make_shared<CoverStore>());
            report(st, db, [&] { return repo.getLastSearches(); });
        })->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("count/" + set).c_str(), [=](benchmark::State &st) {
            AppDatabase &db = dataSet(d);
            MediaRepository repo(db, std::make_shared<CoverStore>());
            for (auto _ : st)
                benchmark::DoNotOptimize(repo.getMediaCount());
            st.counters["median_ms"] = medianMs([&] { repo.getMediaCount(); });
        })->Unit(benchmark::kMillisecond)->Iterations(3);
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
