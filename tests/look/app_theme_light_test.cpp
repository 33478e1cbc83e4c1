/*
 * Holds the light theme to fixed tables of fonts, colours, sizes and durations, then checks how
 * the look is installed in an application. The table tests read the theme by property name through
 * Qt's meta-object system, the way QML reaches it, so renaming a property fails here even if the
 * C++ still builds. The default for instant animations and the application font belong to the
 * whole process, not to one theme object; the animation test therefore puts the default back when
 * it is done.
 */
#include "app_theme_light.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSignalSpy>

#include <gtest/gtest.h>

using talvo::AppThemeLight;
using talvo::TextStyle;

namespace {

// An unknown name gives an invalid QVariant, so a misspelled or removed property is reported here
// by name. The function then returns a default TextStyle, and the caller's checks still run.
TextStyle styleProperty(const AppThemeLight &theme, const char *name)
{
    const QVariant v = theme.property(name);
    EXPECT_TRUE(v.isValid()) << name;
    return v.value<TextStyle>();
}

} // namespace

TEST(AppThemeLight, TextStylesHaveTheirSizeWeightAndColour)
{
    // Colours are written as alpha, red, green, blue, and weights on Qt's scale, where 400 is
    // normal and 600 is semi-bold.
    const struct {
        const char *name;
        int size;
        int weight;
        QRgb color;
    } styles[] = {
        {"headlineLarge", 24, 500, 0xFF000000},      {"bodyLarge", 16, 400, 0xFF000000},
        {"bodyMedium", 14, 400, 0xFF000000},         {"bodySmall", 12, 300, 0xFF000000},
        {"bodyLargeWhite", 16, 400, 0xFFFFFFFF},     {"bodyLargeRed", 16, 400, 0xFFA91F1F},
        {"bodyLargeSemiBold", 16, 600, 0xFF000000},  {"bodyLargeSemiBoldGrey2", 16, 600, 0xFF798085},
        {"bodyLargeGrey", 16, 400, 0xFF576067},      {"bodyMediumWhite", 14, 400, 0xFFFFFFFF},
        {"bodyMediumLight", 14, 300, 0xFF000000},    {"bodyMediumLightGrey", 14, 300, 0xFF576067},
        {"bodyMediumGrey", 14, 400, 0xFF576067},     {"bodySmallLightWhite", 12, 300, 0xFFFFFFFF},
        {"bodySmallLightGrey", 12, 300, 0xFF576067}, {"headlineLargeMedium", 24, 500, 0xFF000000},
    };
    AppThemeLight theme;
    for (const auto &s : styles) {
        SCOPED_TRACE(s.name);
        const TextStyle style = styleProperty(theme, s.name);
        // A QFont reports the family that was asked for, so this holds whether or not the font
        // files are loaded. The test of the fonts below checks the loading.
        EXPECT_EQ(style.font.family(), QStringLiteral("Poppins"));
        EXPECT_EQ(style.font.pixelSize(), s.size);
        EXPECT_EQ(style.font.weight(), s.weight);
        EXPECT_EQ(style.color.rgba(), s.color);
        EXPECT_FALSE(style.font.italic());
    }
}

TEST(AppThemeLight, PaletteAndSizes)
{
    AppThemeLight theme;
    const struct {
        const char *name;
        QRgb color;
    } colors[] = {
        {"black", 0xFF000000},       {"white", 0xFFFFFFFF},      {"grey", 0xFF576067},
        {"lightGrey", 0xFF798085},   {"borderGrey", 0xFFEBECEE}, {"offWhite", 0xFFF8F8F6},
        {"red", 0xFFA91F1F},         {"paleBlue", 0xFFC3D8EA},   {"transparentWhite", 0x00FFFFFF},
        {"starOutline", 0xFFBDBDBD},
    };
    // rgba() includes the alpha, which is what tells transparentWhite, 0x00FFFFFF, from white.
    for (const auto &c : colors)
        EXPECT_EQ(theme.property(c.name).value<QColor>().rgba(), c.color) << c.name;

    const struct {
        const char *name;
        int value;
    } sizes[] = {
        {"maxContentWidth", 800},
        {"topBarHeight", 80},
        {"buttonHeight", 44},
        {"pillRadius", 78},
        {"chipPadding", 8},
        {"customInputRadius", 20},
        {"bottomSheetRadius", 16},
        {"snackbarWidth", 244},
        {"snackbarRadius", 16},
        {"snackbarRowHeight", 56},
        {"snackbarThumbSize", 40},
        {"snackbarThumbRadius", 8},
        {"snackbarHorizontalPadding", 8},
        {"topBarActionsRightPadding", 16},
    };
    // A missing property converts to 0, and no size in the table is 0, so a lost name fails as
    // well.
    for (const auto &s : sizes)
        EXPECT_EQ(theme.property(s.name).toInt(), s.value) << s.name;
}

TEST(AppThemeLight, AnimationsKeepTheirDurationsOrEndAtTheNextFrame)
{
    // Remembered because the default is shared by the process and this test changes it twice.
    const bool byDefault = AppThemeLight().instantAnimations();
    // Has to come before the theme is built, as a theme takes up the default when it is
    // constructed.
    AppThemeLight::setInstantAnimationsByDefault(false);
    AppThemeLight theme;
    EXPECT_FALSE(theme.instantAnimations());
    // The flag marks the durations that shrink to 1 ms when animations are instant. The other two
    // keep their length: sheenDuration stays at 1500 and welcomeStepDuration at 5000.
    const struct {
        const char *name;
        int ms;
        bool transition;
    } durations[] = {
        {"pageSlideDuration", 300, true},     {"pageFadeDuration", 300, true},     {"indicatorDuration", 300, true},
        {"sortSheetDuration", 300, true},     {"starDuration", 300, true},         {"menuEnterDuration", 120, true},
        {"menuExitDuration", 90, true},       {"sheetEnterDuration", 250, true},   {"sheetExitDuration", 200, true},
        {"sheetSettleDuration", 150, true},   {"snackbarFadeDuration", 150, true}, {"sheenDuration", 1500, false},
        {"welcomeStepDuration", 5000, false},
    };
    for (const auto &d : durations)
        EXPECT_EQ(theme.property(d.name).toInt(), d.ms) << d.name;

    // Instant, a transition ends at the next animation tick; a loop and a
    // reading time keep their length. The views' bindings hear of it.
    QSignalSpy changed(&theme, &AppThemeLight::animationsChanged);
    // setProperty returns true only for a declared, writable property; for an unknown name it
    // would add a dynamic one and return false.
    EXPECT_TRUE(theme.setProperty("instantAnimations", true));
    EXPECT_EQ(changed.count(), 1);
    for (const auto &d : durations)
        EXPECT_EQ(theme.property(d.name).toInt(), d.transition ? 1 : d.ms) << d.name;
    // Setting the value it already has must not signal again, so the count stays at 1 and bindings
    // aren't evaluated for nothing.
    theme.setInstantAnimations(true);
    EXPECT_EQ(changed.count(), 1);

    AppThemeLight::setInstantAnimationsByDefault(true);
    EXPECT_TRUE(AppThemeLight().instantAnimations());
    // The checks above are EXPECTs, which don't leave the test when they fail, so this line is
    // still reached.
    AppThemeLight::setInstantAnimationsByDefault(byDefault);
}

// Compares addresses, not contents: repeated calls must return a reference to the same object, so
// callers may keep it.
TEST(AppThemeLight, BuiltOnceAndShared)
{
    const talvo::ThemeValues &first = AppThemeLight::buildLightTheme();
    const talvo::ThemeValues &second = AppThemeLight::buildLightTheme();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&talvo::lightTextTheme(), &talvo::lightTextTheme());
    // The derived styles are copies: the base roles keep their own colour.
    EXPECT_EQ(first.base.bodyLarge.color.rgba(), 0xFF000000u);
    // The white variant differs from its base in colour alone; the font is the same.
    EXPECT_EQ(first.bodyLargeWhite.font, first.base.bodyLarge.font);
}

TEST(AppThemeLight, FontsLoadAndBecomeTheApplicationFont)
{
    // Stops here on failure, since the checks below would only repeat that the font is missing.
    ASSERT_TRUE(talvo::installFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Poppins")));
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Poppins"));
    for (const char *style : {"Light", "Regular", "Medium", "SemiBold"})
        EXPECT_TRUE(styles.contains(QLatin1String(style))) << style << " in " << styles.join(", ").toStdString();
    const QFont app = QGuiApplication::font();
    EXPECT_EQ(app.family(), QStringLiteral("Poppins"));
    // The same size and weight as the bodyMedium style, 14 and 400.
    EXPECT_EQ(app.pixelSize(), 14);
    EXPECT_EQ(app.weight(), QFont::Normal);
    // Each weight resolves to its own face, not a synthesised one.
    for (const auto &[weight, style] : {std::pair{QFont::Light, "Light"}, std::pair{QFont::Normal, "Regular"},
                                        std::pair{QFont::Medium, "Medium"}, std::pair{QFont::DemiBold, "SemiBold"}}) {
        QFont f(QStringLiteral("Poppins"));
        f.setWeight(weight);
        // QFontInfo describes the face that was really chosen, where QFont would only repeat the
        // request. If the SemiBold file were missing, its weight would resolve to another face and
        // the style name would differ.
        EXPECT_EQ(QFontInfo(f).styleName(), QLatin1String(style));
    }
}

TEST(AppThemeLight, InstallLookRegistersTheIconProviderAndWindowIcon)
{
    QQmlEngine engine;
    talvo::installLook(engine);
    // The engine owns the provider, so it isn't deleted here. The cast gives null both when
    // nothing is registered under "icon" and when the provider is of another kind.
    auto *provider = dynamic_cast<QQuickImageProvider *>(engine.imageProvider(QStringLiteral("icon")));
    ASSERT_NE(provider, nullptr);
    QSize size;
    // The colour travels in the id, with its # written as %23 because a bare # would begin the
    // fragment of a URL. The conversion gives a known pixel format for the comparison below.
    const QImage img = provider->requestImage(QStringLiteral("star?color=%23FFA91F1F"), &size, QSize(24, 24))
                           .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(size, QSize(24, 24));
    // The middle of a 24 by 24 star lies inside the shape, away from the smoothed edges, so it
    // must have exactly the requested colour.
    EXPECT_EQ(img.pixel(12, 12), 0xFFA91F1Fu);
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::font().family(), QStringLiteral("Poppins"));
}
