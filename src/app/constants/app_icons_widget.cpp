/*
 * Keeps the icon set in one static table and turns its rows into maps that QML can read. A
 * property getter passes its key to entry, which looks the row up with find and copies it out.
 * Only the key strings tie getters to rows, so a mismatch shows when the property is read, not
 * when the code is built.
 */
#include "app_icons_widget.h"

namespace talvo {

const QList<IconSpec> &AppIconsWidgets::table()
{
    // `star` has no size of its own: screens always pass one (16 or 24).
    static const QList<IconSpec> icons{
        {"arrowLeft", QStringLiteral("arrow-left"), 20, {}},
        {"arrowRight", QStringLiteral("arrow-right"), 15, {}},
        {"bookmark", QStringLiteral("bookmark"), 20, {}},
        {"compactDisc", QStringLiteral("compact-disc"), 24, {}},
        {"dataTransferBoth", QStringLiteral("data-transfer-both"), 20, {}},
        {"editPencil", QStringLiteral("edit-pencil"), 24, {}},
        {"eye", QStringLiteral("eye"), 16, {}},
        {"mediaImage", QStringLiteral("media-image"), 24, {}},
        {"moreVert", QStringLiteral("more-vert"), 24, {}},
        {"navArrowRight", QStringLiteral("nav-arrow-right"), 20, {}},
        {"plus", QStringLiteral("plus"), 20, QColor::fromRgba(0xFF000000)},
        {"search", QStringLiteral("search"), 20, {}},
        {"star", QStringLiteral("star"), 24, {}},
        {"starOutline", QStringLiteral("star-outline"), 16, QColor::fromRgba(0xFFBDBDBD)},
        {"systemRestart", QStringLiteral("system-restart"), 24, {}},
        {"text", QStringLiteral("text"), 24, {}},
        {"viewGrid", QStringLiteral("view-grid"), 20, {}},
        {"xmark", QStringLiteral("xmark"), 24, {}},
        {"minus", QStringLiteral("minus"), 24, {}},
        {"check", QStringLiteral("check"), 24, {}},
        {"checkCircle", QStringLiteral("check-circle"), 24, {}},
        {"navArrowDown", QStringLiteral("nav-arrow-down"), 24, {}},
        {"arrowDown", QStringLiteral("arrow-down"), 24, {}},
        {"edit", QStringLiteral("edit"), 24, {}},
        {"starSolid", QStringLiteral("star-solid-standard"), 24, {}},
    };
    return icons;
}

// Scans for an exact, case-sensitive key and gives null when there is none. The pointer leads into
// the static table, so it stays valid and callers must not free it.
const IconSpec *AppIconsWidgets::find(const QString &key)
{
    for (const IconSpec &spec : table()) {
        if (key == QLatin1String(spec.key))
            return &spec;
    }
    return nullptr;
}

QVariantMap AppIconsWidgets::entry(const char *key)
{
    // The key must be in the table; Q_ASSERT checks this in debug builds only.
    const IconSpec *spec = find(QLatin1String(key));
    Q_ASSERT(spec);
    QVariantMap map{{QStringLiteral("name"), spec->file}, {QStringLiteral("size"), spec->size}};
    if (spec->color.isValid())
        map.insert(QStringLiteral("color"), spec->color);
    // "check" gives just name and size 24, while "starOutline" also carries its grey, so QML can
    // test whether color is present.
    return map;
}

} // namespace talvo
