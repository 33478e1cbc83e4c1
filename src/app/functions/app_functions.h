#pragma once

#include "export_database.h"
#include "platform.h"

#include <QObject>
#include <QQmlEngine>

namespace talvo {

// The file and web utilities as the views reach them. Export messages are
// handed to the home screen through messageRequested.
class AppFunctions : public QObject, public Messenger {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Works on the folders and browser of `platform`.
    explicit AppFunctions(Platform platform, QObject *parent = nullptr)
        : QObject(parent), m_platform(std::move(platform))
    {
    }
    static AppFunctions *create(QQmlEngine *, QJSEngine *);

    // Copies library.db into the downloads folder.
    Q_INVOKABLE void exportDatabase();
    Q_INVOKABLE void searchGoogleImages(const QString &title);
    // The database file path; "" when the documents folder is unknown.
    Q_INVOKABLE QString getDatabasePath() const;
    // Writes "Database path: <path>" when the path is known.
    Q_INVOKABLE void logDatabasePath() const;

    void showMessage(const QString &text) override { emit messageRequested(text); }

signals:
    void messageRequested(const QString &text);

private:
    Platform m_platform;
};

} // namespace talvo
