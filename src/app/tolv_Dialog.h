// A modal message dialog with up to three buttons that answers the caption of
// the pressed button. Shown through the application's modal-UI seam.
#pragma once

#include "app/ModalUi.h"

#include <memory>
#include <string>

class tolv_Dialog {
public:
    tolv_Dialog(const std::string& message, const std::string& explanation);
    tolv_Dialog(int icon, const std::string& message, const std::string& explanation);
    virtual ~tolv_Dialog();

    // Captions of the action, cancel and alternate buttons. An empty action
    // caption keeps the platform's; an empty cancel or alternate caption hides
    // that button.
    virtual void SetButtons(const std::string& action, const std::string& cancel, const std::string& alternate);
    // 1 action, 2 cancel, 3 alternate; any other number changes nothing.
    virtual void SetDefaultButton(int button);
    virtual void SetIcon(int icon);
    // Shows the dialog and answers the pressed button's caption.
    virtual std::string ShowModal();

    // The dialog as it stands (null when it could not be made).
    const velmora::MessageDialogSpec* Spec() const { return dialog.get(); }

protected:
    std::unique_ptr<velmora::MessageDialogSpec> dialog;
};
