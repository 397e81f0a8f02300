// The one seam for everything modal the desktop application does: message
// boxes, the three-button message dialog, open and save file dialogs, modal
// windows, the beep, and handing a file, folder or web address to the desktop.
//
// The application installs a QtModalUi; tests install a scripted one that
// answers every question, so nothing ever blocks. With nothing installed a
// refusing implementation answers "cancel" to everything and shows nothing.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QDialog;
class QUrl;

namespace velmora {

// Which button of a message dialog the user pressed.
enum class DialogButton { None, Action, Cancel, Alternate };

// A three-button message dialog: an icon, a prominent message, a smaller
// explanation and up to three buttons. The action button is always shown.
struct MessageDialogSpec {
    int icon = 0;  // 1 is the caution icon
    std::string message;
    std::string explanation;
    std::string actionCaption = "OK";
    std::string cancelCaption = "Cancel";
    std::string alternateCaption;
    bool cancelVisible = false;
    bool alternateVisible = false;
    // The button that the Return key presses (Action, Cancel or Alternate).
    DialogButton defaultButton = DialogButton::Action;

    // The caption of a button of this dialog; "" for None.
    std::string CaptionOf(DialogButton button) const;
};

// An open or save file dialog.
struct FileDialogSpec {
    std::string title;
    // File type names separated by ";" ("Velmora Document;xml"); see FileTypes.
    std::string filter;
    // Save dialogs only: the name offered in the name field.
    std::string suggestedName;
};

class ModalUi {
public:
    virtual ~ModalUi() = default;

    // A modal message box with one sentence and an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A modal message dialog; answers the pressed button (Cancel for Escape or
    // the close box when the cancel button is shown, None otherwise).
    virtual DialogButton ShowMessageDialog(const MessageDialogSpec& spec) = 0;
    // The absolute path of the chosen file, or "" when the user cancelled.
    virtual QString ChooseOpenFile(const FileDialogSpec& spec) = 0;
    virtual QString ChooseSaveFile(const FileDialogSpec& spec) = 0;
    // Shows a dialog window modally; returns once it is hidden or closed.
    virtual void RunModal(QDialog& dialog) = 0;
    virtual void Beep() = 0;
    // Opens a web address, or a local file or folder with its default
    // application; answers whether the request could be handed over. A
    // desktop can also refuse later, once it has looked for a program:
    // refusedLater (when given) is then called from the event loop.
    virtual bool OpenUrl(const QUrl& url, std::function<void()> refusedLater) = 0;
};

// The installed implementation (the refusing one when none is installed).
ModalUi& Ui();

// Installs an implementation for the lifetime of this object, together with a
// message sink that shows the core's messages (velmora::MsgBox) through it;
// the previous ones come back afterwards.
class ScopedModalUi {
public:
    explicit ScopedModalUi(ModalUi* ui);
    ~ScopedModalUi();
    ScopedModalUi(const ScopedModalUi&) = delete;
    ScopedModalUi& operator=(const ScopedModalUi&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

// Shorthands over Ui().
void RunModalDialog(QDialog& dialog);
void Beep();
// Opens a local file or folder with its default application; refused is
// called when the desktop refuses, at once or later.
void OpenWithDefaultApplication(const QString& path, const std::function<void()>& refused);

// Runs the desktop's opener program on target without waiting for it; done
// is called from the event loop with its answer: true when it handed the
// target over (exit status 0) or was still running after maxWaitMs (it then
// stays with the program it started and is left to run on its own), false
// when it could not be started or answered that it could not open the target.
void StartOpener(const std::string& opener, const std::string& target, int maxWaitMs,
                 std::function<void(bool opened)> done);

// The real thing: Qt message boxes and file dialogs.
class QtModalUi : public ModalUi {
public:
    void ShowMessage(const std::string& text) override;
    DialogButton ShowMessageDialog(const MessageDialogSpec& spec) override;
    QString ChooseOpenFile(const FileDialogSpec& spec) override;
    QString ChooseSaveFile(const FileDialogSpec& spec) override;
    void RunModal(QDialog& dialog) override;
    void Beep() override;
    bool OpenUrl(const QUrl& url, std::function<void()> refusedLater) override;
};

}  // namespace velmora
