/*
 * Builds the single delete confirmation for a variable. wasOK records whether it was left with
 * Delete (true) or in any other way (false).
 */
#include "mainwindow/win_confirmDeleteVar.h"

#include "mainwindow/DialogLayout.h"

#include <QLabel>
#include <QPushButton>

win_confirmDeleteVar* win_confirmDeleteVar::Instance(QWidget* parent) {
    // The QPointer empties when the dialog is destroyed, so a new one is made then; the parent
    // counts only at creation.
    static QPointer<win_confirmDeleteVar> instance;
    if (!instance) instance = new win_confirmDeleteVar(parent);
    return instance;
}

win_confirmDeleteVar::win_confirmDeleteVar(QWidget* parent) : QDialog(parent) {
    setObjectName("win_confirmDeleteVar");
    setWindowTitle("Confirm Delete Var");
    setModal(true);
    resize(371, 138);

    using velmora::PlaceControl;
    stConfirmText_ = new QLabel("Are you sure you want to delete this var?", this);
    PlaceControl(stConfirmText_, "st_confirmText", 20, 14, 321, 20);
    bCancel_ = new QPushButton("Cancel", this);
    PlaceControl(bCancel_, "b_cancel", 191, 98, 69, 20);
    bCancel_->setAutoDefault(false);
    bDelete_ = new QPushButton("Delete", this);
    PlaceControl(bDelete_, "b_delete", 272, 98, 69, 20);
    // Delete is the default button, so Enter confirms; Cancel does not become the default when it
    // takes focus.
    bDelete_->setDefault(true);

    connect(bCancel_, &QPushButton::clicked, this, &win_confirmDeleteVar::b_cancel_Action);
    connect(bDelete_, &QPushButton::clicked, this, &win_confirmDeleteVar::b_delete_Action);
}

void win_confirmDeleteVar::b_delete_Action() {
    // Set before accept, so the answer is in place when exec returns.
    wasOK = true;
    accept();
}

void win_confirmDeleteVar::b_cancel_Action() { reject(); }

// Escape, the close box and Cancel all end here.
void win_confirmDeleteVar::reject() {
    wasOK = false;
    QDialog::reject();
}
