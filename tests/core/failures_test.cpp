// Failures of real files reach the user as a French sentence saying what
// failed, and leave the file as it was.

#include "fixtures.h"

#include "database/app_error.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace talvo;
using talvo::test::TempDatabase;
using talvo::test::waitFor;

namespace {

// Another process holding the file with BEGIN EXCLUSIVE until release():
// every statement of this process waits out its busy timeout and fails.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const QString &path)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3 *db = nullptr;
            char ok = 0;
            if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
                ok = 1;
            (void)!::write(ready[1], &ok, 1);
            char c;
            while (::read(release[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char ok = 0;
        m_held = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~ExclusiveHolder() { release(); }
    bool held() const { return m_held; }
    void release()
    {
        if (m_pid <= 0)
            return;
        ::close(m_release);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};

// Overwrites the first page of `table`'s tree, as a crash of a careless
// writer or a bad sector would.
void damageTable(TempDatabase &t, const char *table)
{
    const qint64 page = t.scalar(std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'");
    const qint64 size = t.scalar("PRAGMA page_size");
    t.db.reset();
    QFile f(t.path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((page - 1) * size);
    f.write(QByteArray(int(size), '\x5a'));
    f.close();
    t.reopen();
}

std::tuple<qint64, qint64, qint64> counts(const QString &path)
{
    return {test::fileScalar(path, "SELECT COUNT(*) FROM media").toLongLong(),
            test::fileScalar(path, "SELECT COUNT(*) FROM media_category").toLongLong(),
            test::fileScalar(path, "SELECT COUNT(*) FROM categories").toLongLong()};
}

} // namespace

TEST(Failures, WizardSaveTellsWhatFailedAndWritesNothing)
{
    struct Case {
        const char *label;
        std::function<void(TempDatabase &, MediaFormProvider &)> fault;
        ErrorKind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {"disk full",
         [](TempDatabase &t, MediaFormProvider &) {
             // No page may be added: the cover needs many.
             t->connection().exec("PRAGMA max_page_count = " + std::to_string(t.scalar("PRAGMA page_count")));
         },
         ErrorKind::diskFull, "Le disque est plein : l'oeuvre n'a pas été enregistrée."},
        {"read-only file",
         [](TempDatabase &t, MediaFormProvider &) { t->connection().exec("PRAGMA query_only = 1"); },
         ErrorKind::readOnly, "La base de données est en lecture seule : l'oeuvre n'a pas été enregistrée."},
        {"picked picture gone",
         [](TempDatabase &t, MediaFormProvider &f) { QFile::remove(f.imagePath()); (void)t; },
         ErrorKind::io, "L'image choisie ne peut pas être lue : l'oeuvre n'a pas été enregistrée."},
        {"title already stored",
         [](TempDatabase &t, MediaFormProvider &) { t.addWork("Dune"); },
         ErrorKind::constraint, "La base de données a refusé ces valeurs : l'oeuvre n'a pas été enregistrée."},
    };
    for (const auto &c : cases) {
        TempDatabase t;
        MediaFormProvider form(*t, t.covers);
        form.setName("Dune");
        form.setMediaType(1);
        form.toggleCategoryId(1);
        form.setImage(t.writeFile("cover.png", QByteArray(256 * 1024, 'x')));
        c.fault(t, form);
        const auto before = counts(t.path);
        QSignalSpy raised(form.errors(), &ErrorChannel::raised);

        EXPECT_EQ(form.save(), -1) << c.label;
        ASSERT_EQ(raised.count(), 1) << c.label;
        EXPECT_EQ(raised.at(0).at(0).toInt(), int(c.kind)) << c.label;
        EXPECT_EQ(form.errors()->message(), c.message) << c.label;
        EXPECT_EQ(counts(t.path), before) << c.label;
        EXPECT_EQ(form.nameOrEmpty(), "Dune") << c.label << ": the wizard keeps what was typed";
        EXPECT_TRUE(form.hasCategoryId(1)) << c.label;
    }
}

TEST(Failures, GenreWritesSayWhyTheyFailed)
{
    TempDatabase t;
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.categories().size() == 14; }));
    const auto before = counts(t.path);

    EXPECT_FALSE(p.createCategory("Action"));
    EXPECT_EQ(p.errors()->message(), "Ce genre existe déjà.");
    EXPECT_FALSE(p.renameCategory(2, "Action"));
    EXPECT_EQ(p.errors()->message(), "Ce genre existe déjà.");
    EXPECT_EQ(p.categories().size(), 14);
    EXPECT_EQ(counts(t.path), before);

    t->connection().exec("PRAGMA query_only = 1");
    EXPECT_FALSE(p.createCategory("Polar"));
    EXPECT_EQ(p.errors()->message(), "La base de données est en lecture seule : le genre n'a pas été ajouté.");
    EXPECT_EQ(p.categories().size(), 14);
}

TEST(Failures, LockedFileFailsTheTitleCheckWithoutCallingTheTitleTaken)
{
    TempDatabase t;
    t.addWork("Oeuvre", 0);
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    MediaFormProvider form(*t, t.covers);
    form.setName("Libre");
    p.setMediaSelected(p.medias()->get(0));

    ExclusiveHolder holder(t.path);
    ASSERT_TRUE(holder.held());
    const QString expected =
        "La base de données est occupée par un autre programme : le titre n'a pas pu être vérifié.";
    EXPECT_EQ(form.nameError(), expected);
    EXPECT_FALSE(form.errors()->pending()) << "the wizard shows it under its field";
    EXPECT_EQ(p.titleError("Libre"), expected);

    // The list cannot load: the flag comes down and the reason is held.
    EXPECT_FALSE(p.loadNextMedia());
    EXPECT_FALSE(p.isLoadingMedia());
    EXPECT_EQ(p.mediaPage(), 1) << "the page that failed is asked for again";
    EXPECT_EQ(p.mediaLoadError(),
              "La base de données est occupée par un autre programme : la liste des oeuvres n'a pas pu être chargée.");
    EXPECT_EQ(p.medias()->count(), 1) << "the list keeps what it showed";

    holder.release();
    EXPECT_EQ(form.nameError(), "");
    EXPECT_TRUE(p.loadMedia());
    EXPECT_EQ(p.mediaLoadError(), "") << "the next load that succeeds clears the error";
    EXPECT_EQ(p.medias()->count(), 1);
}

TEST(Failures, DamagedTablesShowAnErrorStateNotAnEmptyLibrary)
{
    for (const char *table : {"categories", "media"}) {
        TempDatabase t;
        for (int i = 0; i < 30; ++i)
            t.addWork(QString("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {1});
        damageTable(t, table);

        MediaProvider p(*t, t.covers);
        ASSERT_TRUE(waitFor([&] { return !p.mediaLoadError().isEmpty(); })) << table;
        EXPECT_EQ(p.mediaLoadError(), "La base de données est endommagée ou illisible : la liste des oeuvres n'a "
                                      "pas pu être chargée.")
            << table;
        EXPECT_EQ(p.wishlistLoadError(), p.mediaLoadError()) << table;
        EXPECT_FALSE(p.isLoadingMedia()) << table;
        EXPECT_FALSE(p.errors()->pending()) << table << ": the lists show it, no bubble";

        // Trying again fails again, and says so again.
        EXPECT_FALSE(p.retryMedia()) << table;
        EXPECT_FALSE(p.mediaLoadError().isEmpty()) << table;
    }
}

TEST(Failures, OpeningFailuresAndUnknownErrorsAreClassified)
{
    struct Case {
        std::exception_ptr error;
        ErrorKind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {std::make_exception_ptr(DatabaseError(kDatabaseBusyMessage)), ErrorKind::busy,
         "La base de données est occupée par un autre programme : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError(std::string(kUnsupportedVersionError) + "7")), ErrorKind::newerFile,
         "La base de données vient d'une version plus récente de Talvo : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError("file is not a database")), ErrorKind::unreadable,
         "La base de données est endommagée ou illisible : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError("attempt to write a readonly database")), ErrorKind::readOnly,
         "La base de données est en lecture seule : rien n'a changé."},
        {std::make_exception_ptr(ValidationError({"name: too long"})), ErrorKind::invalidInput,
         "Les valeurs saisies ne sont pas valides : rien n'a changé."},
        {std::make_exception_ptr(std::logic_error("bug")), ErrorKind::unexpected,
         "Une erreur inattendue est survenue : rien n'a changé."},
        {std::make_exception_ptr(42), ErrorKind::unexpected, "Une erreur inattendue est survenue : rien n'a changé."},
    };
    for (const auto &c : cases) {
        const AppError e = classifyError(c.error, "rien n'a changé");
        EXPECT_EQ(e.kind, c.kind) << c.message.toStdString();
        EXPECT_EQ(e.message, c.message);
        EXPECT_FALSE(e.technical.empty());
    }
}
