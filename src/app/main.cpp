// Velmora: starts the application, hands it the files named on the command
// line (or asks for one new document when there are none) and runs the
// event loop until the application quits.
#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ModalUi.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

int main(int argc, char** argv) {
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
