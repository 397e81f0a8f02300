/*
 * Runs the single variable editor. SetInfo fills the fields and keeps their bytes through
 * ShownBytes, and Name and Value read them back. Save accepts only when no name in otherNames_
 * matches the current name. wasOK_ tells a caller how the dialog was left, and Close ends this
 * editor so that the next Instance makes a new one.
 */
#include "mainwindow/win_editVar.h"

#include "mainwindow/DialogLayout.h"
#include "model/Messages.h"
#include "model/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

// One pointer shared by Instance and Close; it empties itself when the editor is destroyed.
QPointer<win_editVar>& win_editVar::TheInstance() {
    static QPointer<win_editVar> instance;
    return instance;
}

win_editVar* win_editVar::Instance(QWidget* parent) {
    auto& instance = TheInstance();
    if (!instance) instance = new win_editVar(parent);
    return instance;
}

win_editVar::win_editVar(QWidget* parent) : QDialog(parent) {
    setObjectName("win_editVar");
    setWindowTitle("Edit Var");
    setModal(true);
    resize(565, 455);

    using velmora::PlaceControl;
    staticText1_ = new QLabel("Name:", this);
    PlaceControl(staticText1_, "StaticText1", 20, 14, 60, 20);
    efName_ = new QLineEdit(this);
    PlaceControl(efName_, "ef_name", 71, 13, 268, 22);
    staticText2_ = new QLabel("Value:", this);
    PlaceControl(staticText2_, "StaticText2", 20, 48, 60, 20);
    efValue_ = new QPlainTextEdit(this);
    PlaceControl(efValue_, "ef_value", 71, 47, 474, 345);
    efValue_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bCancel_ = new QPushButton("Cancel", this);
    PlaceControl(bCancel_, "b_cancel", 395, 415, 69, 20);
    bCancel_->setAutoDefault(false);
    bSave_ = new QPushButton("Save", this);
    PlaceControl(bSave_, "b_save", 476, 415, 69, 20);
    bSave_->setDefault(true);
    efName_->setFocus();

    connect(bCancel_, &QPushButton::clicked, this, &win_editVar::b_cancel_Action);
    connect(bSave_, &QPushButton::clicked, this, &win_editVar::b_save_Action);
}

void win_editVar::SetInfo(const std::string& name, const std::string& value, std::vector<std::string> otherNames) {
    efName_->setText(QString::fromStdString(name));
    // The text is read back from the field rather than taken from the QString given, because
    // ShownBytes later compares against what the field shows.
    shownName_.Keep(name, efName_->text());
    efValue_->setPlainText(QString::fromStdString(value));
    shownValue_.Keep(value, efValue_->toPlainText());
    otherNames_ = std::move(otherNames);
}

std::string win_editVar::Name() const { return shownName_.Of(efName_->text()); }

std::string win_editVar::Value() const { return shownValue_.Of(efValue_->toPlainText()); }

void win_editVar::b_save_Action() {
    const std::string name = Name();
    bool taken = std::any_of(otherNames_.begin(), otherNames_.end(),
                             [&](const std::string& other) { return velmora::text::Equals(other, name); });
    // A refused name leaves the editor open and wasOK_ as it was.
    if (taken) {
        velmora::MsgBox("There is already a var with that name.");
        return;
    }
    wasOK_ = true;
    accept();
}

void win_editVar::b_cancel_Action() { reject(); }

// Escape, the close box and Cancel all end here.
void win_editVar::reject() {
    wasOK_ = false;
    QDialog::reject();
}

void win_editVar::Close() {
    hide();
    auto& instance = TheInstance();
    // Cleared only while it still points here, so a newer editor is not dropped. deleteLater waits
    // for the event loop, so Close may run from one of the editor's own handlers.
    if (instance == this) instance = nullptr;
    deleteLater();
}
