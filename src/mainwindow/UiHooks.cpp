/*
 * Each hook keeps one process-wide handler. While the handler is empty the Qt default runs: exec
 * for a dialog, QApplication::beep for the sound, QDesktopServices for a file. The scoped classes
 * swap a handler in and put the former one back when they are destroyed.
 */
#include "mainwindow/UiHooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

#include <utility>

namespace velmora {

namespace {
// These are function-local statics made on first use, so they do not depend on the order in which
// statics are set up.
std::function<void(QDialog&)>& ModalHandler() {
    static std::function<void(QDialog&)> handler;
    return handler;
}
std::function<void()>& BeepHandler() {
    static std::function<void()> handler;
    return handler;
}
std::function<bool(const QString&)>& FileOpener() {
    static std::function<bool(const QString&)> handler;
    return handler;
}
}  // namespace

void RunModalDialog(QDialog& dialog) {
    if (auto& handler = ModalHandler()) {
        handler(dialog);
        return;
    }
    dialog.exec();
}

void Beep() {
    if (auto& handler = BeepHandler()) {
        handler();
        return;
    }
    QApplication::beep();
}

bool OpenWithDefaultApplication(const QString& path) {
    if (auto& handler = FileOpener()) return handler(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// std::exchange installs the new handler and hands back the old one for the destructor to restore;
// scopes that end in reverse order of creation leave the handler that was there before the first
// one.
ScopedModalHandler::ScopedModalHandler(std::function<void(QDialog&)> handler)
    : previous_(std::exchange(ModalHandler(), std::move(handler))) {}
ScopedModalHandler::~ScopedModalHandler() { ModalHandler() = std::move(previous_); }

ScopedBeepHandler::ScopedBeepHandler(std::function<void()> handler)
    : previous_(std::exchange(BeepHandler(), std::move(handler))) {}
ScopedBeepHandler::~ScopedBeepHandler() { BeepHandler() = std::move(previous_); }

ScopedFileOpener::ScopedFileOpener(std::function<bool(const QString&)> handler)
    : previous_(std::exchange(FileOpener(), std::move(handler))) {}
ScopedFileOpener::~ScopedFileOpener() { FileOpener() = std::move(previous_); }

}  // namespace velmora
