/*
 * Turns dropped URLs or clipboard content into a one-entry map that holds either a path or an
 * error text. Clipboard data is tried as URLs, then as encoded image bytes, then as a decoded
 * image and last as text. Images that have no file of their own are written to a temporary
 * directory owned by the object, so their paths stay readable only while the object lives.
 */
#include "cover_input.h"

#include "platform/pick_file.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace talvo {

namespace {

QVariantMap refused(const QString &message) { return {{QStringLiteral("error"), message}}; }

} // namespace

CoverInput::CoverInput(QObject *parent) : QObject(parent) {}

CoverInput::~CoverInput() = default;

QVariantMap CoverInput::fromUrls(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return refused(QStringLiteral("Aucune image à ajouter"));
    if (urls.size() > 1)
        return refused(QStringLiteral("Une seule image à la fois"));
    const QUrl &url = urls.first();
    if (!url.isLocalFile())
        return refused(QStringLiteral("Seul un fichier de cet ordinateur peut servir de photo"));
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QStringLiteral("Ce fichier est introuvable"));
    // A directory named photos.png exists and has the right suffix, so isFile must be asked as
    // well.
    if (!info.isFile() || !hasImageSuffix(path))
        return refused(QStringLiteral("Ce fichier n'est pas une image (bmp, gif, jpeg, jpg ou png)"));
    return {{QStringLiteral("path"), imagePicked(path).path}};
}

QVariantMap CoverInput::fromClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return fromMimeData(clipboard ? clipboard->mimeData() : nullptr);
}

QVariantMap CoverInput::fromMimeData(const QMimeData *data)
{
    // URLs settle the answer alone: when fromUrls refuses them, image or text forms offered beside
    // them are not tried.
    if (data && data->hasUrls())
        return fromUrls(data->urls());
    // Encoded bytes are kept as they are, like a file would be.
    static const std::pair<const char *, const char *> encoded[] = {{"image/png", "png"},
                                                                    {"image/jpeg", "jpg"},
                                                                    {"image/gif", "gif"},
                                                                    {"image/bmp", "bmp"}};
    if (data) {
        for (const auto &[mime, suffix] : encoded) {
            const QByteArray bytes = data->data(QString::fromLatin1(mime));
            // Decoding only proves that the bytes are an image; a form that is empty or does not
            // decode falls through to the next type.
            if (!bytes.isEmpty() && !QImage::fromData(bytes).isNull())
                return fromImageBytes(bytes, suffix);
        }
    }
    if (data && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            return fromImageBytes(png, "png");
    }
    if (data && data->hasText()) {
        // A file manager may copy a file as its URL in plain text.
        const QUrl url(data->text().trimmed());
        if (url.isLocalFile())
            return fromUrls({url});
    }
    return refused(QStringLiteral("Le presse-papiers ne contient pas d'image"));
}

QVariantMap CoverInput::fromImageBytes(const QByteArray &bytes, const char *suffix)
{
    const QString failed = QStringLiteral("L'image collée n'a pas pu être enregistrée");
    if (!m_pasted)
        m_pasted = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/talvo-collage-XXXXXX"));
    if (!m_pasted->isValid())
        return refused(failed);
    // The counter rises before use, so the first name is image-collee-1 and a later paste cannot
    // overwrite a file whose path was already handed out.
    const QString path =
        m_pasted->filePath(QStringLiteral("image-collee-%1.%2").arg(++m_pastedCount).arg(QLatin1String(suffix)));
    QFile file(path);
    // The flush makes a late write error, such as a full disk, show up while the paste can still
    // be refused; close reports nothing here.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return refused(failed);
    file.close();
    return {{QStringLiteral("path"), imagePicked(path).path}};
}

} // namespace talvo
