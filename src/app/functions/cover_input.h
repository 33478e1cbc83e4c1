#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QMimeData;

namespace talvo {

// Covers given by a drop on a cover box or by Ctrl+V, taken as if chosen in
// the image dialog: the same file types, the same handle and log line. Each
// answer is a map with `path` (the file to take as the picked image) or
// `error` (why nothing was taken, in French, for the message area).
class CoverInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit CoverInput(QObject *parent = nullptr);
    ~CoverInput() override;

    // Dropped URLs: one local image file is taken, anything else refused.
    Q_INVOKABLE QVariantMap fromUrls(const QList<QUrl> &urls);
    // The clipboard: an image file URL, as for a drop, or an image itself,
    // kept in a file of this session so the save reads it like any file.
    Q_INVOKABLE QVariantMap fromClipboard();
    QVariantMap fromMimeData(const QMimeData *data);

private:
    QVariantMap fromImageBytes(const QByteArray &bytes, const char *suffix);

    std::unique_ptr<QTemporaryDir> m_pasted;
    int m_pastedCount = 0;
};

} // namespace talvo
