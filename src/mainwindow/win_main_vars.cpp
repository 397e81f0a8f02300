// Main window: adding, editing and deleting user variables. Each row of
// lb_vars names exactly one entry of vars; the rows give the order.
#include "mainwindow/win_confirmDeleteVar.h"
#include "mainwindow/win_editVar.h"
#include "mainwindow/win_main.h"

#include "app/ModalUi.h"
#include "model/Text.h"

#include <QPushButton>

// Fills names with every variable name except one exactly equal to name; Equals compares bytes, so
// a name differing only in case still counts as another variable's name.
void win_main::GetOtherVarNames(const std::string& name, std::vector<std::string>& names) {
    names.clear();
    for (const auto& entry : vars.Entries())
        if (!velmora::text::Equals(entry.first, name)) names.push_back(entry.first);
}

void win_main::b_new_Action() {
    std::vector<std::string> taken;
    // A new variable edits no existing entry, so every current name is passed to the editor as
    // taken.
    for (const auto& entry : vars.Entries()) taken.push_back(entry.first);
    win_editVar* editor = win_editVar::Instance(this);
    editor->SetInfo("", "", std::move(taken));
    velmora::RunModalDialog(*editor);
    if (editor->wasOK()) {
        // The row and the entry are added together on OK, so each row keeps naming exactly one
        // entry of vars.
        lb_vars_->AddRow(editor->Name());
        vars.Set(editor->Name(), editor->Value());
        SetDirty(true);
    }
    // Close runs on OK and on cancel alike.
    editor->Close();
}

void win_main::EditSelectedVar() {
    const int row = lb_vars_->SelectedRow();
    const std::string oldName = lb_vars_->RowName(row);
    // Beeps and changes nothing when no row is selected or the selected row names no variable.
    if (row < 0 || !vars.HasKey(oldName)) {
        velmora::Beep();
        return;
    }
    std::vector<std::string> taken;
    // The variable's own name is left out of the taken names, so keeping it is not counted as
    // clashing with another variable.
    GetOtherVarNames(oldName, taken);
    win_editVar* editor = win_editVar::Instance(this);
    editor->SetInfo(oldName, vars.Value(oldName), std::move(taken));
    velmora::RunModalDialog(*editor);
    if (editor->wasOK()) {
        const std::string newName = editor->Name();
        // The row is renamed in place so its position, which gives the order, stays the same.
        lb_vars_->SetRowName(row, newName);
        // The old key is removed only on a rename; with the same name, Set below just replaces the
        // value.
        if (!velmora::text::Equals(newName, oldName)) vars.Remove(oldName);
        vars.Set(newName, editor->Value());
        SetDirty(true);
    }
    editor->Close();
}

void win_main::b_delete_Action() {
    win_confirmDeleteVar* confirm = win_confirmDeleteVar::Instance(this);
    velmora::RunModalDialog(*confirm);
    const int row = lb_vars_->SelectedRow();
    // The dialog is shown before the selection is read; cancel or no selected row leaves rows and
    // vars unchanged.
    if (!confirm->wasOK || row < 0) return;
    const std::string name = lb_vars_->RowName(row);
    // Row and entry are removed together so rows and vars stay one to one, and the selection is
    // cleared after the row is gone.
    lb_vars_->RemoveRow(row);
    lb_vars_->SetSelectedRow(-1);
    vars.Remove(name);
    SetDirty(true);
}
