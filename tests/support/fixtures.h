#pragma once

#include "data_fixtures.h"

#include "platform/platform.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <memory>

class QQuickWindow;

namespace talvo {
class CoverStore;
class MediaFormProvider;
class MediaProvider;
} // namespace talvo

namespace talvo::test {

// A database file of its own, and the cover store of the works loaded over
// it.
struct TempDatabase : TempDatabaseFile {
    // Where the works loaded over this file register their covers.
    std::shared_ptr<CoverStore> covers;

    explicit TempDatabase(bool seed = true);
};

// Another process holding the file's locks as BEGIN EXCLUSIVE takes them, until release():
// every statement of this process waits out its busy timeout and fails.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const QString &path);
    ~ExclusiveHolder() { release(); }
    bool held() const { return m_held; }
    void release();

private:
    int m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};

// Overwrites one page from the middle of the chain of pages that holds
// `cover` in the file at `path`, as a bad sector or a careless writer
// would. The cover must be one byte repeated over several pages: past its
// first 4 bytes (the next page's number) each page of its chain holds
// nothing else.
bool damageCoverPage(const QString &path, const QByteArray &cover);

// The writes as the screens start them, waited for: the selected work saved
// (with a new cover when a path is given), a work deleted, the wizard's work
// saved. Each returns what its outcome signal said (the new id, or -1).
bool saveSelected(MediaProvider &p, const QString &coverPath = {});
bool removeWork(MediaProvider &p, qint64 id);
// Starts a genre write (createCategory, renameCategory, removeCategory) and
// waits for its outcome.
bool writeGenre(MediaProvider &p, const std::function<bool()> &start);
qint64 saveNewWork(MediaFormProvider &f);

// A picture of one colour, encoded in `format` ("PNG", "JPEG", "BMP").
QByteArray encodedImage(const QSize &size, const QColor &colour, const char *format);

// Lets what an input just started take effect: one turn of the event loop
// (calls queued for later included), then one frame of `window` drawn. A
// check that something did not happen reads the state after it.
void oneTurnAndFrame(QQuickWindow *window);

// A browser that keeps the addresses it was asked to open and answers
// `answer`: no test starts a real one.
struct RecordingBrowser : BrowserService {
    QList<QUrl> opened;
    bool answer = true;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return answer;
    }
};

} // namespace talvo::test
