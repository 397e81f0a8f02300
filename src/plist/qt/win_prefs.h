// The preferences dialog and the Preferences command.
//
// The dialog exists at most once: velmora::win_prefs() answers it, making a
// new one when none exists; Close() destroys it, so the next call makes a
// fresh dialog (wasSaved false, box unticked). The application's
// Preferences command is velmora::RunPreferencesCommand.
//
// Tests answer the modal dialog without blocking by installing a handler
// (velmora::ScopedPrefsDialogHandler) that ShowModal calls in place of
// running the dialog; it presses b_save() or b_cancel() as a user would.
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class tolv_Preferences;

class win_prefs : public QDialog {
    Q_OBJECT

public:
    // Use velmora::win_prefs() to get the single instance.
    explicit win_prefs(QWidget* parent = nullptr);
    ~win_prefs() override;

    QPushButton* b_save() const { return b_save_; }
    QPushButton* b_cancel() const { return b_cancel_; }
    // The check box whose name is the preference key "includeTemplateComments".
    QCheckBox* includeTemplateComments() const { return includeTemplateComments_; }

    // True when the dialog was last left with Save; false for a new dialog and after Cancel.
    bool wasSaved() const { return wasSaved_; }

    // Shows the dialog modally and returns once it is hidden (by Save, Cancel,
    // Escape or the window manager's close).
    void ShowModal();
    // Destroys the dialog; do not use it afterwards.
    void Close();

    // Answers the dialog in place of ShowModal's event loop (tests).
    using ModalHandler = std::function<void(win_prefs&)>;
    // Installs a handler and answers the one installed before (empty: run the dialog).
    static ModalHandler SetModalHandler(ModalHandler handler);

public slots:
    // Save: wasSaved becomes true and the dialog hides.
    void b_save_Action();
    // Cancel: wasSaved becomes false and the dialog hides.
    void b_cancel_Action();
    // Escape and the window manager's close act as Cancel.
    void reject() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QPushButton* b_save_ = nullptr;
    QPushButton* b_cancel_ = nullptr;
    QCheckBox* includeTemplateComments_ = nullptr;
    bool wasSaved_ = false;
};

namespace velmora {

// The single preferences dialog, made when none exists.
::win_prefs& win_prefs();
// Whether the single dialog exists now.
bool PrefsDialogExists();

// The Preferences command: when prefs is given, sets the dialog's controls
// from it (the answer is not used); shows the dialog modally; when it was left
// with Save and prefs is given, replaces the preferences with the dialog's
// control states and saves them (a failed save shows its message, and the new
// value still holds in memory); then closes the dialog.
void RunPreferencesCommand(tolv_Preferences* prefs);

// Installs a modal handler for win_prefs for the lifetime of this object.
class ScopedPrefsDialogHandler {
public:
    explicit ScopedPrefsDialogHandler(::win_prefs::ModalHandler handler)
        : previous_(::win_prefs::SetModalHandler(std::move(handler))) {}
    ~ScopedPrefsDialogHandler() { ::win_prefs::SetModalHandler(std::move(previous_)); }
    ScopedPrefsDialogHandler(const ScopedPrefsDialogHandler&) = delete;
    ScopedPrefsDialogHandler& operator=(const ScopedPrefsDialogHandler&) = delete;

private:
    ::win_prefs::ModalHandler previous_;
};

}  // namespace velmora
