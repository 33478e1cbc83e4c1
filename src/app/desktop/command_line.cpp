/*
 * Turns the program's arguments into a CommandLine and builds the French help, version and refusal
 * texts. Parsing and help walk the same list of options, so an option added there is both accepted
 * and described. Nothing here prints or exits: a bad command line comes back as Refused with its
 * reason, and the caller acts on the result. The checks run in a fixed order: syntax, help,
 * version, import, then files to open.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace talvo {

namespace {

struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Affiche cette aide et quitte.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Affiche la version de Talvo et quitte.")};
    QCommandLineOption import{QStringLiteral("import"),
                              QStringLiteral("Importe FICHIER, un export d'un autre service, sans fenêtre."),
                              QStringLiteral("FICHIER")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"),
                              QStringLiteral("Avec --import : montre ce qui serait importé, sans écrire.")};

    // The pointers lead into this object, so it must outlive the list. The order here is the order
    // of the help.
    QList<const QCommandLineOption *> all() const { return {&help, &version, &import, &dryRun}; }
};

// "-h, --help" or "--import FICHIER".
QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

// A file given as a path or as a file:// address (what file managers pass
// for %F is a path, but some hand over addresses).
QString absoluteFile(const QString &argument)
{
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const Options o;
    QCommandLineParser parser;
    // Makes "-import" mean "--import" instead of a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption *option : o.all())
        parser.addOption(*option);
    parser.addPositionalArgument(QStringLiteral("FICHIER"), QString());

    CommandLine out;
    // Overrides whatever action was set before, so a refusal can still follow the choice of
    // Import.
    auto refuse = [&out](QString why) {
        out.action = CommandLine::Refused;
        out.error = std::move(why);
        return out;
    };
    // parse only reports a failure, where process would print a message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Qt gives the names without dashes, so they are put back: "x" is shown as "-x" and
            // "foo" as "--foo". Only the first unknown option is named.
            const QString &name = unknown.constFirst();
            return refuse(QStringLiteral("option inconnue : %1%2")
                              .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // Qt's only other complaint is an option that lacks its value.
        return refuse(QStringLiteral("l'option --import attend un fichier"));
    }
    // Tested before the rules on combining options: "--help --dry-run" shows the help instead of
    // being refused.
    if (parser.isSet(o.help)) {
        out.action = CommandLine::ShowHelp;
        return out;
    }
    if (parser.isSet(o.version)) {
        out.action = CommandLine::ShowVersion;
        return out;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(o.import)) {
        if (!positional.isEmpty())
            return refuse(QStringLiteral("--import prend un seul fichier : %1 est de trop").arg(positional.first()));
        out.action = CommandLine::Import;
        // Kept as typed, unlike the files to open below, which are made absolute.
        out.import.file = parser.value(o.import);
        out.import.dryRun = parser.isSet(o.dryRun);
        // The parser accepts an empty value, as in --import "", so it has to be caught here.
        if (out.import.file.isEmpty())
            return refuse(QStringLiteral("l'option --import attend un fichier"));
        return out;
    }
    if (parser.isSet(o.dryRun))
        return refuse(QStringLiteral("--dry-run ne s'emploie qu'avec --import"));
    // Resolved now, because the files may be handed to a window already running from another
    // working folder. Without any file the list stays empty and the action stays OpenWindow.
    for (const QString &file : positional)
        out.files << absoluteFile(file);
    return out;
}

QString helpText()
{
    const Options o;
    QStringList lines{
        QStringLiteral("Utilisation : talvo [FICHIER…]"),
        QStringLiteral("        ou : talvo --import FICHIER [--dry-run]"),
        QString(),
        QStringLiteral("Talvo garde la trace des œuvres que vous lisez, regardez, jouez et écoutez."),
        QStringLiteral("Avec FICHIER, la fenêtre s'ouvre sur l'aperçu de son import ; si Talvo est"),
        QStringLiteral("déjà ouvert, sa fenêtre passe au premier plan et reçoit le fichier."),
        QString(),
        QStringLiteral("Options :"),
    };
    // The negative width pads on the right to 22 columns: "--import FICHIER" has 16 characters and
    // gets 6 spaces. Longer names would push their description out of line.
    for (const QCommandLineOption *option : o.all())
        lines << QStringLiteral("  %1").arg(optionNames(*option), -22) + option->description();
    // Written by hand: the 2 for an unknown option has to follow kUsageExitCode if that changes.
    lines << QString() << QStringLiteral("Codes de sortie :") << QStringLiteral("  0  tout s'est bien passé")
          << QStringLiteral("  1  --import : le fichier a été refusé")
          << QStringLiteral("  2  option inconnue, ou --import : la base de données a refusé l'écriture");
    return lines.join(QLatin1Char('\n'));
}

// TALVO_VERSION must be a macro that gives a string literal, since it is joined to "Talvo " at
// compile time.
QString versionText() { return QStringLiteral("Talvo " TALVO_VERSION); }

QString refusalText(const QString &error)
{
    return QStringLiteral("talvo : %1\nSaisissez « talvo --help » pour voir les options.").arg(error);
}

} // namespace talvo
