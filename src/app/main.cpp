// Velmora: starts the application, hands it the files named on the command
// line (or asks for one new document when there are none) and runs the
// event loop until the application quits. --help and --version are answered
// on standard output without starting the application.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ModalUi.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: velmora [FILE]...\n"
    "Opens each Velmora document (.velmora) in a window of its own and starts a\n"
    "new document on each RB XML Project File; with no file, one new document.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

// Answers --help or --version when one is given; true when it did.
bool AnswerInformationOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("velmora " VELMORA_VERSION_STRING "\n", stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerInformationOption(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));

    velmora::QtModalUi ui;
    velmora::ScopedModalUi modal(&ui);
    velmora::FileTypes::Initialize();
    App app;

    // Files handed over by the desktop arrive before start-up is done and wait
    // for it; with none, the application asks for one new document.
    const QStringList files = qapp.arguments().mid(1);
    if (files.isEmpty()) {
        app.NewDocument();
    } else {
        for (const QString& f : files) app.OpenDocument(QFileInfo(f).absoluteFilePath());
    }

    QTimer::singleShot(0, &app, [&app] {
        app.Open();
        // Nothing to show (a refused or unreadable file, a start-up failure): end the run.
        if (!app.QuitRequested() && app.WindowCount() == 0) QCoreApplication::exit(0);
    });
    return qapp.exec();
}
