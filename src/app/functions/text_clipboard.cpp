/*
 * Gives QML the clipboard's current text, or an empty string when there is none to read.
 */
#include "text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace talvo {

TextClipboard::TextClipboard(QObject *parent) : QObject(parent) {}

QString TextClipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace talvo
