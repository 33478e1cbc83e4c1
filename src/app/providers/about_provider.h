#pragma once

#include "platform/platform.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace talvo {

// What the About screen tells of the program and of its library: the
// version, where library.db is and how large it is, and a way to open its
// folder in the file manager.
class AboutProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString databasePath READ databasePath NOTIFY changed)
    Q_PROPERTY(QString databaseFolder READ databaseFolder NOTIFY changed)
    // "1,4 Mo", or empty while the file does not exist.
    Q_PROPERTY(QString databaseSize READ databaseSize NOTIFY changed)
public:
    // `databasePath` may throw (no documents folder): the path is then told
    // as unknown.
    AboutProvider(std::function<QString()> databasePath, std::shared_ptr<BrowserService> browser,
                  QObject *parent = nullptr);
    static AboutProvider *create(QQmlEngine *engine, QJSEngine *);

    QString version() const;
    QString databasePath() const { return m_path; }
    QString databaseFolder() const;
    QString databaseSize() const { return m_size; }

    // Reads the path and the file's size again (the screen does at each
    // opening: the file grows as works are added).
    Q_INVOKABLE void refresh();
    // Asks the desktop to show the library's folder; false when it cannot.
    Q_INVOKABLE bool openFolder();
    // "1 oeuvre", "10 000 oeuvres": the library's count, its digits grouped
    // as the Bilan groups them.
    Q_INVOKABLE static QString worksText(qint64 count);

signals:
    void changed();

private:
    std::function<QString()> m_databasePath;
    std::shared_ptr<BrowserService> m_browser;
    QString m_path;
    QString m_size;
};

} // namespace talvo
