#pragma once

#include "base/log_line.h"

#include <QDir>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace talvo {

// Files the window was asked to open (on its own command line, or handed
// over by a later start) that wait for the window to be ready for an
// import preview. The window takes them one at a time.
class OpenRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool pending READ pending NOTIFY changed)
public:
    explicit OpenRequests(QObject *parent = nullptr) : QObject(parent) {}
    static OpenRequests *create(QQmlEngine *, QJSEngine *) { return new OpenRequests; }

    bool pending() const { return !m_files.isEmpty(); }
    void add(const QStringList &files)
    {
        if (files.isEmpty())
            return;
        m_files += files;
        emit changed();
    }
    // The oldest file asked for, now taken; empty when none waits.
    Q_INVOKABLE QString takeNext()
    {
        if (m_files.isEmpty())
            return {};
        const QString file = m_files.takeFirst();
        logLine(QStringLiteral("Import file given: ") + QDir::toNativeSeparators(file));
        emit changed();
        return file;
    }

signals:
    void changed();

private:
    QStringList m_files;
};

} // namespace talvo
