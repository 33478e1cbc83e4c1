#pragma once

// The icon set. Each entry names an SVG file under qrc:/assets/icons/, the
// size it is drawn at and, for the few icons that have one, a fixed colour.
// QML reads an entry as a plain object {name, size[, color]} and hands it to
// InternalIcon:  InternalIcon { icon: AppIconsWidgets.moreVert; color: "white" }
// An entry without colour takes the icon colour of its surroundings.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace talvo {

struct IconSpec {
    const char *key; // the QML property name
    QString file;    // file name without ".svg"
    int size;
    QColor color; // invalid: from the surroundings
};

class AppIconsWidgets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QVariantMap arrowLeft READ arrowLeft CONSTANT)
    Q_PROPERTY(QVariantMap arrowRight READ arrowRight CONSTANT)
    Q_PROPERTY(QVariantMap bookmark READ bookmark CONSTANT)
    Q_PROPERTY(QVariantMap compactDisc READ compactDisc CONSTANT)
    Q_PROPERTY(QVariantMap dataTransferBoth READ dataTransferBoth CONSTANT)
    Q_PROPERTY(QVariantMap editPencil READ editPencil CONSTANT)
    Q_PROPERTY(QVariantMap eye READ eye CONSTANT)
    Q_PROPERTY(QVariantMap mediaImage READ mediaImage CONSTANT)
    Q_PROPERTY(QVariantMap moreVert READ moreVert CONSTANT)
    Q_PROPERTY(QVariantMap navArrowRight READ navArrowRight CONSTANT)
    Q_PROPERTY(QVariantMap plus READ plus CONSTANT)
    Q_PROPERTY(QVariantMap search READ search CONSTANT)
    Q_PROPERTY(QVariantMap star READ star CONSTANT)
    Q_PROPERTY(QVariantMap starOutline READ starOutline CONSTANT)
    Q_PROPERTY(QVariantMap systemRestart READ systemRestart CONSTANT)
    Q_PROPERTY(QVariantMap text READ text CONSTANT)
    Q_PROPERTY(QVariantMap viewGrid READ viewGrid CONSTANT)
    Q_PROPERTY(QVariantMap xmark READ xmark CONSTANT)

    // Toolkit-style icons used by controls and screens.
    Q_PROPERTY(QVariantMap minus READ minus CONSTANT)
    Q_PROPERTY(QVariantMap check READ check CONSTANT)
    Q_PROPERTY(QVariantMap checkCircle READ checkCircle CONSTANT)
    Q_PROPERTY(QVariantMap navArrowDown READ navArrowDown CONSTANT)
    Q_PROPERTY(QVariantMap arrowDown READ arrowDown CONSTANT)
    Q_PROPERTY(QVariantMap edit READ edit CONSTANT)
    Q_PROPERTY(QVariantMap starSolid READ starSolid CONSTANT)

public:
    explicit AppIconsWidgets(QObject *parent = nullptr) : QObject(parent) {}

    // Every entry, the named set first, then the toolkit-style icons.
    static const QList<IconSpec> &table();
    static const IconSpec *find(const QString &key);
    static QVariantMap entry(const char *key);

    QVariantMap arrowLeft() const { return entry("arrowLeft"); }
    QVariantMap arrowRight() const { return entry("arrowRight"); }
    QVariantMap bookmark() const { return entry("bookmark"); }
    QVariantMap compactDisc() const { return entry("compactDisc"); }
    QVariantMap dataTransferBoth() const { return entry("dataTransferBoth"); }
    QVariantMap editPencil() const { return entry("editPencil"); }
    QVariantMap eye() const { return entry("eye"); }
    QVariantMap mediaImage() const { return entry("mediaImage"); }
    QVariantMap moreVert() const { return entry("moreVert"); }
    QVariantMap navArrowRight() const { return entry("navArrowRight"); }
    QVariantMap plus() const { return entry("plus"); }
    QVariantMap search() const { return entry("search"); }
    QVariantMap star() const { return entry("star"); }
    QVariantMap starOutline() const { return entry("starOutline"); }
    QVariantMap systemRestart() const { return entry("systemRestart"); }
    QVariantMap text() const { return entry("text"); }
    QVariantMap viewGrid() const { return entry("viewGrid"); }
    QVariantMap xmark() const { return entry("xmark"); }
    QVariantMap minus() const { return entry("minus"); }
    QVariantMap check() const { return entry("check"); }
    QVariantMap checkCircle() const { return entry("checkCircle"); }
    QVariantMap navArrowDown() const { return entry("navArrowDown"); }
    QVariantMap arrowDown() const { return entry("arrowDown"); }
    QVariantMap edit() const { return entry("edit"); }
    QVariantMap starSolid() const { return entry("starSolid"); }
};

} // namespace talvo
