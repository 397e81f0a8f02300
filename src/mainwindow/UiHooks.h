// Hooks for the few things the main window does that a test must not let
// happen for real: running a modal dialog, beeping and handing a file to the
// desktop. The application uses the defaults; tests install handlers.
#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace velmora {

// Shows a dialog modally and returns once it is hidden or closed.
// With a handler installed the handler runs in place of the modal loop; it
// typically fills the dialog's fields and presses one of its buttons.
void RunModalDialog(QDialog& dialog);

// The platform's alert sound.
void Beep();

// Asks the desktop to open a local file with its default application.
// Answers whether the request could be handed over.
bool OpenWithDefaultApplication(const QString& path);

// Installs handlers for the lifetime of the object; the previous ones come back after.
class ScopedModalHandler {
public:
    explicit ScopedModalHandler(std::function<void(QDialog&)> handler);
    ~ScopedModalHandler();
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

private:
    std::function<void(QDialog&)> previous_;
};

class ScopedBeepHandler {
public:
    explicit ScopedBeepHandler(std::function<void()> handler);
    ~ScopedBeepHandler();
    ScopedBeepHandler(const ScopedBeepHandler&) = delete;
    ScopedBeepHandler& operator=(const ScopedBeepHandler&) = delete;

private:
    std::function<void()> previous_;
};

class ScopedFileOpener {
public:
    explicit ScopedFileOpener(std::function<bool(const QString&)> handler);
    ~ScopedFileOpener();
    ScopedFileOpener(const ScopedFileOpener&) = delete;
    ScopedFileOpener& operator=(const ScopedFileOpener&) = delete;

private:
    std::function<bool(const QString&)> previous_;
};

}  // namespace velmora
