/*
 * Builds the light theme once and prepares the application and each QML engine to use it. The base
 * text styles come first; assemble() derives their coloured and weighted variants and adds the
 * colours, sizes and durations. buildLightTheme() keeps that result for the life of the process,
 * so all theme objects share it. installLook() ties this together for one engine and needs an
 * existing QGuiApplication.
 */
#include "app_theme_light.h"

#include "icons/icon_image_provider.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlEngine>
#include <QQuickStyle>

#include <atomic>

namespace talvo {

namespace {

const QString kFamily = QStringLiteral("Poppins");

TextStyle makeStyle(int pixelSize, QFont::Weight weight, const QColor &color)
{
    TextStyle s;
    s.font = QFont(kFamily);
    s.font.setPixelSize(pixelSize);
    s.font.setWeight(weight);
    s.color = color;
    return s;
}

ThemeValues assemble()
{
    ThemeValues t;
    // The values are 0xAARRGGBB, and fromRgba() keeps the alpha byte that the plain QColor(QRgb)
    // constructor ignores. Two entries depend on it: transparentWhite has alpha 0, and scrim has
    // 0x8A, 138 of 255 or about 54 % opaque.
    t.black = QColor::fromRgba(0xFF000000);
    t.white = QColor::fromRgba(0xFFFFFFFF);
    t.grey = QColor::fromRgba(0xFF576067);
    t.lightGrey = QColor::fromRgba(0xFF798085);
    t.borderGrey = QColor::fromRgba(0xFFEBECEE);
    t.offWhite = QColor::fromRgba(0xFFF8F8F6);
    t.red = QColor::fromRgba(0xFFA91F1F);
    t.paleBlue = QColor::fromRgba(0xFFC3D8EA);
    t.transparentWhite = QColor::fromRgba(0x00FFFFFF);
    t.starOutline = QColor::fromRgba(0xFFBDBDBD);
    t.scrim = QColor::fromRgba(0x8A000000);

    // Colours are set above because the variants below read them from `t`; moved higher, they
    // would pick up colours not yet assigned.
    const LightTextTheme &base = lightTextTheme();
    t.base = base;
    t.bodyLargeWhite = base.bodyLarge.withColor(t.white);
    t.bodyLargeRed = base.bodyLarge.withColor(t.red);
    t.bodyLargeSemiBold = base.bodyLarge.withWeight(QFont::DemiBold);
    // Uses lightGrey, whereas the other grey variants use the darker grey.
    t.bodyLargeSemiBoldGrey2 = base.bodyLarge.withWeight(QFont::DemiBold).withColor(t.lightGrey);
    t.bodyLargeGrey = base.bodyLarge.withColor(t.grey);
    t.bodyMediumWhite = base.bodyMedium.withColor(t.white);
    t.bodyMediumLight = base.bodyMedium.withWeight(QFont::Light);
    t.bodyMediumLightGrey = base.bodyMedium.withWeight(QFont::Light).withColor(t.grey);
    t.bodyMediumGrey = base.bodyMedium.withColor(t.grey);
    t.bodySmallLightWhite = base.bodySmall.withWeight(QFont::Light).withColor(t.white);
    t.bodySmallLightGrey = base.bodySmall.withWeight(QFont::Light).withColor(t.grey);
    t.headlineLargeMedium = base.headlineLarge.withWeight(QFont::Medium);

    t.maxContentWidth = 800;
    t.topBarHeight = 80;
    t.topBarActionsRightPadding = 16;
    t.buttonHeight = 44;
    t.pillRadius = 78;
    t.chipPadding = 8;
    t.customInputRadius = 20;
    t.bottomSheetRadius = 16;
    t.iconSize = 24;
    t.iconButtonSize = 40;
    t.snackbarWidth = 244;
    t.snackbarRadius = 16;
    t.snackbarHorizontalPadding = 8;
    t.snackbarRowHeight = 56;
    t.snackbarThumbSize = 40;
    t.snackbarThumbRadius = 8;
    t.snackbarDuration = 4000;
    t.pageSlideDuration = 300;
    t.pageFadeDuration = 300;
    t.indicatorDuration = 300;
    t.sortSheetDuration = 300;
    t.starDuration = 300;
    t.menuEnterDuration = 120;
    t.menuExitDuration = 90;
    t.sheetEnterDuration = 250;
    t.sheetExitDuration = 200;
    t.sheetSettleDuration = 150;
    t.snackbarFadeDuration = 150;
    t.sheenDuration = 1500;
    t.welcomeStepDuration = 5000;
    return t;
}

} // namespace

// Returns a changed copy, as withWeight() does, so calls can be chained and the shared base styles
// are never altered.
TextStyle TextStyle::withColor(const QColor &c) const
{
    TextStyle s = *this;
    s.color = c;
    return s;
}

TextStyle TextStyle::withWeight(QFont::Weight w) const
{
    TextStyle s = *this;
    s.font.setWeight(w);
    return s;
}

const LightTextTheme &lightTextTheme()
{
    // Built on the first call rather than at program start, because a QFont needs the
    // QGuiApplication to exist. The entries are matched to the fields by position, so their order
    // must follow the declaration of LightTextTheme.
    static const LightTextTheme theme{
        makeStyle(24, QFont::Medium, Qt::black),
        makeStyle(16, QFont::Normal, Qt::black),
        makeStyle(14, QFont::Normal, Qt::black),
        makeStyle(12, QFont::Light, Qt::black),
    };
    return theme;
}

namespace {
// Read once by each AppThemeLight as it is constructed: a change reaches objects made later, while
// existing ones keep their own setting.
std::atomic_bool instantByDefault = false;
} // namespace

AppThemeLight::AppThemeLight(QObject *parent) : QObject(parent), m_instant(instantByDefault) {}

void AppThemeLight::setInstantAnimationsByDefault(bool instant) { instantByDefault = instant; }

void AppThemeLight::setInstantAnimations(bool instant)
{
    // Setting the same value again sends no signal, so bindings are not evaluated for nothing.
    if (instant == m_instant)
        return;
    m_instant = instant;
    emit animationsChanged();
}

const ThemeValues &AppThemeLight::buildLightTheme()
{
    static const ThemeValues values = assemble();
    return values;
}

bool installFonts()
{
    // Loaded once per process; every engine (the view tests make several)
    // shares the application fonts.
    static const bool ok = [] {
        bool all = true;
        // A font that fails does not end the loop, so each missing file gets its own warning. The
        // outcome is kept: after one failure, later calls return false without trying again.
        for (const char *weight : {"Light", "Regular", "Medium", "SemiBold"}) {
            const QString file = QStringLiteral(":/assets/fonts/Poppins-%1.ttf").arg(QLatin1String(weight));
            if (QFontDatabase::addApplicationFont(file) < 0) {
                qWarning("Could not load the font %s", qPrintable(file));
                all = false;
            }
        }
        return all;
    }();
    // Unlike the loading above, this runs on every call and sets the font for text that names
    // none.
    QFont font(kFamily);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    QGuiApplication::setFont(font);
    return ok;
}

void installLook(QGuiApplication &app, QQmlEngine &engine)
{
    app.setWindowIcon(QIcon(QStringLiteral(":/assets/icon/app_icon.png")));
    // The style can only be chosen before the first QML that uses Controls;
    // a later engine in the same process already has it.
    if (QQuickStyle::name() != QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The result is ignored: a missing font leaves a warning and Qt substitutes another family,
    // but the application still starts.
    installFonts();
    AppThemeLight::buildLightTheme();
    // The engine takes ownership of the provider, so each engine needs a new one.
    engine.addImageProvider(QStringLiteral("icon"), new IconImageProvider);
}

void installLook(QQmlEngine &engine) { installLook(*qGuiApp, engine); }

} // namespace talvo
