#include "app_root.h"
#include "context/app_context.h"
#include "desktop/command_line.h"
#include "desktop/single_instance.h"
#include "importing/import_command.h"
#include "platform/platform.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

namespace {

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char **argv)
{
    talvo::setApplicationIdentity();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const talvo::CommandLine command = talvo::parseCommandLine(arguments);
    switch (command.action) {
    case talvo::CommandLine::ShowHelp: print(stdout, talvo::helpText()); return 0;
    case talvo::CommandLine::ShowVersion: print(stdout, talvo::versionText()); return 0;
    case talvo::CommandLine::Refused: print(stderr, talvo::refusalText(command.error)); return talvo::kUsageExitCode;
    case talvo::CommandLine::Import:
    case talvo::CommandLine::OpenWindow: break;
    }

    talvo::Platform platform;
    platform.registerDefaults();
    // "talvo --import FILE" imports without a window.
    if (const auto status = talvo::runImportCommandLine(argc, argv, [&platform] { return platform.databasePath(); }))
        return *status;
    QApplication app(argc, argv);
    talvo::setupApplication(app);

    // One window per library: a window already open on it takes this
    // start's files and comes to the front instead.
    std::optional<talvo::SingleInstance> instance;
    try {
        instance.emplace(platform.databasePath());
    } catch (const std::exception &) {
        // Without a documents folder there is no library to share; the
        // window tells why it cannot open one.
    }
    if (instance && instance->start(command.files) == talvo::SingleInstance::Outcome::HandedOver)
        return 0;

    // Declared before the engine: the engine's singletons use it until the
    // engine is gone.
    talvo::AppContext context(std::move(platform));

    QQmlApplicationEngine engine;
    talvo::scheduleSeeding(context.database(), engine);
    if (!talvo::loadRoot(engine, context, std::make_unique<QSettings>()))
        return 1;
    talvo::acceptOpenRequests(engine, command.files, instance ? &*instance : nullptr);
    return app.exec();
}
