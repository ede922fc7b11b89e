// The Linux host: prepares the process, creates the hidden main window, loads the application
// library from data/ beside the executable, registers the native plug-ins and runs the event loop.

#include "MainWindow.h"
#include "ProgramIcon.h"
#include "RuntimeFolder.h"
#include "TerminationSignal.h"
#include "WindowActivation.h"
#include "common/AppLibrary.h"
#include "common/HostTimings.h"
#include "common/SingleInstance.h"
#include "common/Utf8Arguments.h"
#include "platform/AppEntry.h"
#include "platform/PluginRegistry.h"
#include "plugins/RegisterAllPlugins.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <utility>

namespace {
// Qt Quick keeps the window's small pictures in one texture of 2048x1024 pixels, made whole at the
// first of them; under a software renderer that is 8 MiB of memory, cleared, of which the pages'
// icons and labels fill a small part. At 1024x512 they still fit (at 512x512 the larger ones were
// left out as textures of their own, and a start with empty caches took some 100 ms more CPU).
// A size the user set stands.
void limitTextureAtlas()
{
    const std::pair<const char *, const char *> sizes[] = {{"QSG_ATLAS_WIDTH", "1024"}, {"QSG_ATLAS_HEIGHT", "512"}};
    for (const auto &[name, pixels] : sizes)
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, pixels);
}
} // namespace

int main(int argc, char *argv[])
{
    // Past a file-size limit a write then fails with EFBIG, which every writer of the program
    // sees and reports as it does a full disk, instead of the limit's signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    limitTextureAtlas();
    // The sign-in's web view shares OpenGL contexts with the application's scene.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELORAN_VERSION));
    // Every window of the program, the sign-in's too, carries the program's icon in all its sizes.
    QGuiApplication::setWindowIcon(ProgramIcon::load());

    // A second program would overwrite the first one's preferences with its own: it hands over
    // before it reads or writes anything.
    QString lockProblem;
    const QString lockFolder = RuntimeFolder::forLocks(&lockProblem);
    if (lockFolder.isEmpty())
        std::fprintf(stderr,
            "Veloran: no folder for the single-instance lock (%s); a later start will not find this one\n",
            qPrintable(lockProblem));
    SingleInstance instance(lockFolder);
    switch (instance.claim()) {
    case SingleInstance::Role::First:
        break;
    case SingleInstance::Role::HandedOver:
        std::printf("Veloran is already running; its window was brought to the front\n");
        return 0;
    case SingleInstance::Role::Unanswered:
        std::fprintf(stderr,
            "Veloran: another Veloran (process %lld) is running but did not answer within %d s, so nothing was "
            "brought to the front; it may be stopped or hung: end it, then start Veloran again\n",
            static_cast<long long>(instance.holderProcess()), HostTimings::current().handoverWaitMs / 1000);
        return 1;
    }
    TerminationSignal termination;

    // data/ lies beside the executable, wherever the program was started from.
    const QString dataFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));

    AppEntryArguments entryArguments;
    for (const std::string &argument : Utf8Arguments::afterProgramName(argc, argv))
        entryArguments.arguments.append(QString::fromStdString(argument));

    // Declared before the window so that the services outlive the scene that uses them.
    PluginRegistry plugins;
    MainWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "Veloran: the main window cannot be created\n");
        return 1;
    }

    AppLibrary app(QDir(dataFolder).filePath(QStringLiteral("app.so")));
    QString error;
    if (!app.load(&error)) {
        std::fprintf(stderr, "Veloran: cannot start the application: %s\n", qPrintable(error));
        return 1;
    }

    RegisterAllPlugins(plugins, window);

    entryArguments.view = window.view();
    entryArguments.plugins = &plugins;
    if (app.run(entryArguments) != 0) {
        std::fprintf(stderr, "Veloran: the application did not start\n");
        return 1;
    }

    QObject::connect(&window, &MainWindow::closed, &application, &QCoreApplication::quit);
    QObject::connect(&termination, &TerminationSignal::received, &application, &QCoreApplication::quit);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
        [&window] { WindowActivation::activate(window.view()); });
    return application.exec();
}
