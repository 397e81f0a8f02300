/*
 * Wraps a MessageDialogSpec that callers fill through the setters and then show. ShowModal hands
 * the spec to the installed modal UI and maps the pressed button back to its caption, so callers
 * compare captions rather than DialogButton values.
 */
#include "app/tolv_Dialog.h"

#include "model/Messages.h"

tolv_Dialog::tolv_Dialog(const std::string& message, const std::string& explanation)
    : dialog(std::make_unique<velmora::MessageDialogSpec>()) {
    dialog->message = message;
    dialog->explanation = explanation;
}

tolv_Dialog::tolv_Dialog(int icon, const std::string& message, const std::string& explanation)
    : tolv_Dialog(message, explanation) {
    if (dialog) dialog->icon = icon;
}

tolv_Dialog::~tolv_Dialog() = default;

void tolv_Dialog::SetButtons(const std::string& action, const std::string& cancel, const std::string& alternate) {
    if (!dialog) return;
    if (!action.empty()) dialog->actionCaption = action;
    // A non-empty caption both shows the button and sets its caption; an empty one hides the
    // button but leaves the earlier caption in the spec.
    dialog->cancelVisible = !cancel.empty();
    if (!cancel.empty()) dialog->cancelCaption = cancel;
    dialog->alternateVisible = !alternate.empty();
    if (!alternate.empty()) dialog->alternateCaption = alternate;
}

void tolv_Dialog::SetDefaultButton(int button) {
    if (!dialog) return;
    switch (button) {
        case 1: dialog->defaultButton = velmora::DialogButton::Action; break;
        case 2: dialog->defaultButton = velmora::DialogButton::Cancel; break;
        case 3: dialog->defaultButton = velmora::DialogButton::Alternate; break;
        default: break;
    }
}

void tolv_Dialog::SetIcon(int icon) {
    if (dialog) dialog->icon = icon;
}

std::string tolv_Dialog::ShowModal() {
    if (!dialog) {
        velmora::MsgBox("Dialog Error!");
        return {};
    }
    // Escape with no cancel button shown gives None, which CaptionOf turns into "".
    return dialog->CaptionOf(velmora::Ui().ShowMessageDialog(*dialog));
}
