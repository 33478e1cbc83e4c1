#include "run_tests.h"
#include "themes/app_theme_light.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The screens' transitions take no time: the tests wait on what a screen
    // shows, never on its motion.
    talvo::AppThemeLight::setInstantAnimationsByDefault(true);
    return talvo::test::runTests<QApplication>(argc, argv);
}
