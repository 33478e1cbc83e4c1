#pragma once

// The one light theme of the application: palette, text styles and the
// sizes of the shared controls. Views read every value from the
// AppThemeLight singleton; the values are built once and never change.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QGuiApplication;
class QQmlEngine;
class QJSEngine;

namespace talvo {

// A font and the colour to draw it with. QML reads it as
// `AppThemeLight.bodyLarge.font` and `AppThemeLight.bodyLarge.color`.
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(int pixelSize READ pixelSize CONSTANT)
    Q_PROPERTY(int weight READ weight CONSTANT)
public:
    QFont font;
    QColor color;

    int pixelSize() const { return font.pixelSize(); }
    int weight() const { return font.weight(); }

    // The same style with another colour and/or weight; the size and family
    // stay those of this style.
    TextStyle withColor(const QColor &c) const;
    TextStyle withWeight(QFont::Weight w) const;

    friend bool operator==(const TextStyle &a, const TextStyle &b) { return a.font == b.font && a.color == b.color; }
};

// The four base roles, created at first use and shared.
struct LightTextTheme {
    TextStyle headlineLarge;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
};
const LightTextTheme &lightTextTheme();

// Every value the views need, built by buildLightTheme().
struct ThemeValues {
    // Palette.
    QColor black, white, grey, lightGrey, borderGrey, offWhite, red, paleBlue;
    QColor transparentWhite; // the bottom app bar
    QColor starOutline;      // the empty rating star
    QColor scrim;            // behind modal sheets

    LightTextTheme base;
    // Derived styles.
    TextStyle bodyLargeWhite, bodyLargeRed, bodyLargeSemiBold, bodyLargeSemiBoldGrey2, bodyLargeGrey;
    TextStyle bodyMediumWhite, bodyMediumLight, bodyMediumLightGrey, bodyMediumGrey;
    TextStyle bodySmallLightWhite, bodySmallLightGrey, headlineLargeMedium;

    // Component sizes.
    int maxContentWidth = 0;
    int topBarHeight = 0;
    int topBarActionsRightPadding = 0;
    int buttonHeight = 0;
    int pillRadius = 0;
    int chipPadding = 0;
    int customInputRadius = 0;
    int bottomSheetRadius = 0;
    int iconSize = 0;
    int iconButtonSize = 0;
    int snackbarWidth = 0;
    int snackbarRadius = 0;
    int snackbarHorizontalPadding = 0;
    int snackbarRowHeight = 0;
    int snackbarThumbSize = 0;
    int snackbarThumbRadius = 0;
    int snackbarDuration = 0; // milliseconds

    // Animation durations, in milliseconds.
    int pageSlideDuration = 0;    // a wizard step or a welcome page sliding in
    int pageFadeDuration = 0;     // the home pages crossing over
    int indicatorDuration = 0;    // the page markers: the menu dot, the welcome steps
    int sortSheetDuration = 0;    // the order sheet opening and closing
    int starDuration = 0;         // a rating star moving to its slot
    int menuEnterDuration = 0;    // a menu fading in
    int menuExitDuration = 0;     // a menu fading out
    int sheetEnterDuration = 0;   // a bottom sheet rising
    int sheetExitDuration = 0;    // a bottom sheet going down
    int sheetSettleDuration = 0;  // a dragged sheet going back in place
    int snackbarFadeDuration = 0; // a message bubble fading and moving
    int sheenDuration = 0;        // one sweep of the loading placeholder's sheen (a loop)
    int welcomeStepDuration = 0;  // the time a welcome page is shown before the next
};

class AppThemeLight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor lightGrey READ lightGrey CONSTANT)
    Q_PROPERTY(QColor borderGrey READ borderGrey CONSTANT)
    Q_PROPERTY(QColor offWhite READ offWhite CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor paleBlue READ paleBlue CONSTANT)
    Q_PROPERTY(QColor transparentWhite READ transparentWhite CONSTANT)
    Q_PROPERTY(QColor starOutline READ starOutline CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)

    Q_PROPERTY(talvo::TextStyle headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodySmall READ bodySmall CONSTANT)

    Q_PROPERTY(talvo::TextStyle bodyLargeWhite READ bodyLargeWhite CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyLargeRed READ bodyLargeRed CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyLargeSemiBold READ bodyLargeSemiBold CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyLargeSemiBoldGrey2 READ bodyLargeSemiBoldGrey2 CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyLargeGrey READ bodyLargeGrey CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyMediumWhite READ bodyMediumWhite CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyMediumLight READ bodyMediumLight CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyMediumLightGrey READ bodyMediumLightGrey CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodyMediumGrey READ bodyMediumGrey CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodySmallLightWhite READ bodySmallLightWhite CONSTANT)
    Q_PROPERTY(talvo::TextStyle bodySmallLightGrey READ bodySmallLightGrey CONSTANT)
    Q_PROPERTY(talvo::TextStyle headlineLargeMedium READ headlineLargeMedium CONSTANT)

    Q_PROPERTY(int maxContentWidth READ maxContentWidth CONSTANT)
    Q_PROPERTY(int topBarHeight READ topBarHeight CONSTANT)
    Q_PROPERTY(int topBarActionsRightPadding READ topBarActionsRightPadding CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int pillRadius READ pillRadius CONSTANT)
    Q_PROPERTY(int chipPadding READ chipPadding CONSTANT)
    Q_PROPERTY(int customInputRadius READ customInputRadius CONSTANT)
    Q_PROPERTY(int bottomSheetRadius READ bottomSheetRadius CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int iconButtonSize READ iconButtonSize CONSTANT)
    Q_PROPERTY(int snackbarWidth READ snackbarWidth CONSTANT)
    Q_PROPERTY(int snackbarRadius READ snackbarRadius CONSTANT)
    Q_PROPERTY(int snackbarHorizontalPadding READ snackbarHorizontalPadding CONSTANT)
    Q_PROPERTY(int snackbarRowHeight READ snackbarRowHeight CONSTANT)
    Q_PROPERTY(int snackbarThumbSize READ snackbarThumbSize CONSTANT)
    Q_PROPERTY(int snackbarThumbRadius READ snackbarThumbRadius CONSTANT)
    Q_PROPERTY(int snackbarDuration READ snackbarDuration CONSTANT)

    // With `instantAnimations` the transitions end at the next frame (a
    // loop and the welcome's reading time keep theirs): tests turn it on to wait on
    // the screens' states rather than on their motion.
    Q_PROPERTY(bool instantAnimations READ instantAnimations WRITE setInstantAnimations NOTIFY animationsChanged)
    Q_PROPERTY(int pageSlideDuration READ pageSlideDuration NOTIFY animationsChanged)
    Q_PROPERTY(int pageFadeDuration READ pageFadeDuration NOTIFY animationsChanged)
    Q_PROPERTY(int indicatorDuration READ indicatorDuration NOTIFY animationsChanged)
    Q_PROPERTY(int sortSheetDuration READ sortSheetDuration NOTIFY animationsChanged)
    Q_PROPERTY(int starDuration READ starDuration NOTIFY animationsChanged)
    Q_PROPERTY(int menuEnterDuration READ menuEnterDuration NOTIFY animationsChanged)
    Q_PROPERTY(int menuExitDuration READ menuExitDuration NOTIFY animationsChanged)
    Q_PROPERTY(int sheetEnterDuration READ sheetEnterDuration NOTIFY animationsChanged)
    Q_PROPERTY(int sheetExitDuration READ sheetExitDuration NOTIFY animationsChanged)
    Q_PROPERTY(int sheetSettleDuration READ sheetSettleDuration NOTIFY animationsChanged)
    Q_PROPERTY(int snackbarFadeDuration READ snackbarFadeDuration NOTIFY animationsChanged)
    Q_PROPERTY(int sheenDuration READ sheenDuration NOTIFY animationsChanged)
    Q_PROPERTY(int welcomeStepDuration READ welcomeStepDuration NOTIFY animationsChanged)

public:
    explicit AppThemeLight(QObject *parent = nullptr);

    // Builds the values at the first call and returns the same ones after.
    // Orientation, status-bar style and edge-to-edge mode do not exist on a
    // desktop window, so building asks nothing of the platform.
    static const ThemeValues &buildLightTheme();

    QColor black() const { return v().black; }
    QColor white() const { return v().white; }
    QColor grey() const { return v().grey; }
    QColor lightGrey() const { return v().lightGrey; }
    QColor borderGrey() const { return v().borderGrey; }
    QColor offWhite() const { return v().offWhite; }
    QColor red() const { return v().red; }
    QColor paleBlue() const { return v().paleBlue; }
    QColor transparentWhite() const { return v().transparentWhite; }
    QColor starOutline() const { return v().starOutline; }
    QColor scrim() const { return v().scrim; }

    TextStyle headlineLarge() const { return v().base.headlineLarge; }
    TextStyle bodyLarge() const { return v().base.bodyLarge; }
    TextStyle bodyMedium() const { return v().base.bodyMedium; }
    TextStyle bodySmall() const { return v().base.bodySmall; }

    TextStyle bodyLargeWhite() const { return v().bodyLargeWhite; }
    TextStyle bodyLargeRed() const { return v().bodyLargeRed; }
    TextStyle bodyLargeSemiBold() const { return v().bodyLargeSemiBold; }
    TextStyle bodyLargeSemiBoldGrey2() const { return v().bodyLargeSemiBoldGrey2; }
    TextStyle bodyLargeGrey() const { return v().bodyLargeGrey; }
    TextStyle bodyMediumWhite() const { return v().bodyMediumWhite; }
    TextStyle bodyMediumLight() const { return v().bodyMediumLight; }
    TextStyle bodyMediumLightGrey() const { return v().bodyMediumLightGrey; }
    TextStyle bodyMediumGrey() const { return v().bodyMediumGrey; }
    TextStyle bodySmallLightWhite() const { return v().bodySmallLightWhite; }
    TextStyle bodySmallLightGrey() const { return v().bodySmallLightGrey; }
    TextStyle headlineLargeMedium() const { return v().headlineLargeMedium; }

    int maxContentWidth() const { return v().maxContentWidth; }
    int topBarHeight() const { return v().topBarHeight; }
    int topBarActionsRightPadding() const { return v().topBarActionsRightPadding; }
    int buttonHeight() const { return v().buttonHeight; }
    int pillRadius() const { return v().pillRadius; }
    int chipPadding() const { return v().chipPadding; }
    int customInputRadius() const { return v().customInputRadius; }
    int bottomSheetRadius() const { return v().bottomSheetRadius; }
    int iconSize() const { return v().iconSize; }
    int iconButtonSize() const { return v().iconButtonSize; }
    int snackbarWidth() const { return v().snackbarWidth; }
    int snackbarRadius() const { return v().snackbarRadius; }
    int snackbarHorizontalPadding() const { return v().snackbarHorizontalPadding; }
    int snackbarRowHeight() const { return v().snackbarRowHeight; }
    int snackbarThumbSize() const { return v().snackbarThumbSize; }
    int snackbarThumbRadius() const { return v().snackbarThumbRadius; }
    int snackbarDuration() const { return v().snackbarDuration; }

    // What a theme made from now on starts with; tests set it before their
    // first engine.
    static void setInstantAnimationsByDefault(bool instant);
    bool instantAnimations() const { return m_instant; }
    void setInstantAnimations(bool instant);
    int pageSlideDuration() const { return transition(v().pageSlideDuration); }
    int pageFadeDuration() const { return transition(v().pageFadeDuration); }
    int indicatorDuration() const { return transition(v().indicatorDuration); }
    int sortSheetDuration() const { return transition(v().sortSheetDuration); }
    int starDuration() const { return transition(v().starDuration); }
    int menuEnterDuration() const { return transition(v().menuEnterDuration); }
    int menuExitDuration() const { return transition(v().menuExitDuration); }
    int sheetEnterDuration() const { return transition(v().sheetEnterDuration); }
    int sheetExitDuration() const { return transition(v().sheetExitDuration); }
    int sheetSettleDuration() const { return transition(v().sheetSettleDuration); }
    int snackbarFadeDuration() const { return transition(v().snackbarFadeDuration); }
    int sheenDuration() const { return v().sheenDuration; }
    int welcomeStepDuration() const { return v().welcomeStepDuration; }

signals:
    void animationsChanged();

private:
    static const ThemeValues &v() { return buildLightTheme(); }
    // One millisecond rather than none: the move still ends on the next
    // animation tick, after the frame that lays the screen out, as a
    // person's next input would come after it.
    int transition(int ms) const { return m_instant ? 1 : ms; }

    bool m_instant;
};

// Fonts (Poppins 14 regular as the application font), the Basic style, the
// window icon and the "icon" image provider. Call once the application
// exists and before the engine loads its first QML file.
void installLook(QGuiApplication &app, QQmlEngine &engine);
// The same for the running application.
void installLook(QQmlEngine &engine);

// Loads the Poppins files from the resources and makes Poppins 14 regular
// the application font. Returns false when a file could not be loaded.
bool installFonts();

} // namespace talvo
