#pragma once

#include <QObject>
#include <QQmlEngine>

namespace talvo {

// The clipboard's text, for a field that takes a long paste (a review of a
// megabyte) in pieces rather than through one text editor.
class TextClipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit TextClipboard(QObject *parent = nullptr);

    Q_INVOKABLE QString text() const;
};

} // namespace talvo
