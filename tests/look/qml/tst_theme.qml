import QtQuick
import QtTest
import Talvo

// The theme's text styles and colours as QML reads them.
Item {
    width: 400
    height: 200

    Text { id: sample; text: "Talvo"; font: AppThemeLight.bodyLargeSemiBoldGrey2.font; color: AppThemeLight.bodyLargeSemiBoldGrey2.color }
    StyledText { id: styled; text: "Talvo"; textStyle: AppThemeLight.bodySmallLightGrey }

    TestCase {
        name: "Theme"

        function test_styles_data() {
            return [
                { tag: "headlineLarge", style: AppThemeLight.headlineLarge, size: 24, weight: 500, color: "#000000" },
                { tag: "bodyLarge", style: AppThemeLight.bodyLarge, size: 16, weight: 400, color: "#000000" },
                { tag: "bodyMedium", style: AppThemeLight.bodyMedium, size: 14, weight: 400, color: "#000000" },
                { tag: "bodySmall", style: AppThemeLight.bodySmall, size: 12, weight: 300, color: "#000000" },
                { tag: "bodyLargeWhite", style: AppThemeLight.bodyLargeWhite, size: 16, weight: 400, color: "#ffffff" },
                { tag: "bodyLargeRed", style: AppThemeLight.bodyLargeRed, size: 16, weight: 400, color: "#a91f1f" },
                { tag: "bodyLargeSemiBold", style: AppThemeLight.bodyLargeSemiBold, size: 16, weight: 600, color: "#000000" },
                { tag: "bodyLargeSemiBoldGrey2", style: AppThemeLight.bodyLargeSemiBoldGrey2, size: 16, weight: 600, color: "#798085" },
                { tag: "bodyLargeGrey", style: AppThemeLight.bodyLargeGrey, size: 16, weight: 400, color: "#576067" },
                { tag: "bodyMediumWhite", style: AppThemeLight.bodyMediumWhite, size: 14, weight: 400, color: "#ffffff" },
                { tag: "bodyMediumLight", style: AppThemeLight.bodyMediumLight, size: 14, weight: 300, color: "#000000" },
                { tag: "bodyMediumLightGrey", style: AppThemeLight.bodyMediumLightGrey, size: 14, weight: 300, color: "#576067" },
                { tag: "bodyMediumGrey", style: AppThemeLight.bodyMediumGrey, size: 14, weight: 400, color: "#576067" },
                { tag: "bodySmallLightWhite", style: AppThemeLight.bodySmallLightWhite, size: 12, weight: 300, color: "#ffffff" },
                { tag: "bodySmallLightGrey", style: AppThemeLight.bodySmallLightGrey, size: 12, weight: 300, color: "#576067" },
                { tag: "headlineLargeMedium", style: AppThemeLight.headlineLargeMedium, size: 24, weight: 500, color: "#000000" },
            ]
        }

        function test_styles(data) {
            compare(data.style.font.family, "Poppins")
            compare(data.style.font.pixelSize, data.size)
            compare(data.style.font.weight, data.weight)
            compare(data.style.pixelSize, data.size)
            compare(data.style.weight, data.weight)
            compare(String(data.style.color), data.color)
        }

        function test_text_takes_the_style() {
            compare(sample.font.family, "Poppins")
            compare(sample.font.pixelSize, 16)
            compare(sample.font.weight, Font.DemiBold)
            compare(String(sample.color), "#798085")
            compare(styled.font.pixelSize, 12)
            compare(styled.font.weight, Font.Light)
            compare(String(styled.color), "#576067")
        }

        function test_palette_and_sizes() {
            compare(String(AppThemeLight.borderGrey), "#ebecee")
            compare(String(AppThemeLight.offWhite), "#f8f8f6")
            compare(String(AppThemeLight.paleBlue), "#c3d8ea")
            compare(AppThemeLight.topBarHeight, 80)
            compare(AppThemeLight.buttonHeight, 44)
            compare(AppThemeLight.pillRadius, 78)
            compare(AppThemeLight.customInputRadius, 20)
        }

        function test_icon_entries() {
            // The linter types a map from C++ as QVariantMap; at run time it is a JS object.
            compare(AppIconsWidgets.moreVert.name, "more-vert") // qmllint disable type
            compare(AppIconsWidgets.moreVert.size, 24)
            compare(AppIconsWidgets.moreVert.color, undefined)
            compare(AppIconsWidgets.arrowRight.size, 15)
            compare(String(AppIconsWidgets.starOutline.color), "#bdbdbd")
        }
    }
}
