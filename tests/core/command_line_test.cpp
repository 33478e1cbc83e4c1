// What each command line asks for, before any window or file is touched.

#include "desktop/command_line.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace talvo;

TEST(CommandLineParsing, EachFormIsReadAsItsAction)
{
    // Files meant for the window are expected as absolute paths, made from the folder the tests
    // run in.
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        CommandLine::Action action;
        QStringList files;
        QString importFile;
        bool dryRun;
    };
    // A path is cleaned of its ".." and a file URL is decoded (%20 gives a space). The file of
    // --import stays as typed. Help wins over a file given with it, --dry-run may stand before or
    // after --import but is refused without it, and a second file after --import is refused.
    const Case cases[] = {
        {{}, CommandLine::OpenWindow, {}, {}, false},
        {{"a.csv"}, CommandLine::OpenWindow, {here + "/a.csv"}, {}, false},
        {{"/tmp/x/../b.zip", "c.xml"}, CommandLine::OpenWindow, {"/tmp/b.zip", here + "/c.xml"}, {}, false},
        {{"file:///tmp/d%20e.csv"}, CommandLine::OpenWindow, {"/tmp/d e.csv"}, {}, false},
        {{"--help", "a.csv"}, CommandLine::ShowHelp, {}, {}, false},
        {{"-v"}, CommandLine::ShowVersion, {}, {}, false},
        {{"--import", "a.csv"}, CommandLine::Import, {}, "a.csv", false},
        {{"--import=a.csv", "--dry-run"}, CommandLine::Import, {}, "a.csv", true},
        {{"--dry-run", "--import", "a.csv"}, CommandLine::Import, {}, "a.csv", true},
        {{"--import", "a.csv", "b.csv"}, CommandLine::Refused, {}, {}, false},
        {{"--dry-run", "a.csv"}, CommandLine::Refused, {}, {}, false},
        {{"--verbose"}, CommandLine::Refused, {}, {}, false},
        {{"-q"}, CommandLine::Refused, {}, {}, false},
    };
    for (const Case &c : cases) {
        // The parser expects the program's name first, as in argv.
        const CommandLine line = parseCommandLine(QStringList{"talvo"} + c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << label;
        EXPECT_EQ(line.files, c.files) << label;
        // These two fields are compared for an import only; the other actions give them no
        // expected value.
        if (c.action == CommandLine::Import) {
            EXPECT_EQ(line.import.file, c.importFile) << label;
            EXPECT_EQ(line.import.dryRun, c.dryRun) << label;
        }
        // An error text is present exactly when the action is Refused.
        EXPECT_EQ(line.error.isEmpty(), c.action != CommandLine::Refused) << label << line.error.toStdString();
    }
}

TEST(CommandLineParsing, TheHelpNamesEveryOptionTheParserKnows)
{
    const QString help = helpText();
    for (const char *option : {"--help", "--version", "--import", "--dry-run"}) {
        // The "x" serves as the file that --import requires. With --dry-run it is still a refusal,
        // since no import is asked for, so only the wording of the error is checked below.
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
        // And each is understood, not refused as unknown.
        const CommandLine line = parseCommandLine({"talvo", QLatin1String(option), "x"});
        EXPECT_FALSE(line.error.startsWith("option inconnue")) << option;
    }
}
