/*
 * Builds the preferences dialog, keeps at most one instance of it, and runs the Preferences
 * command with it. The instance sits in a guarded pointer that Close clears before deleting the
 * dialog, so velmora::win_prefs() makes a fresh one on the next call. ShowModal either hands the
 * dialog to an installed handler or runs Qt's modal loop, and both paths end with the dialog
 * hidden and wasSaved telling Save from Cancel. RunPreferencesCommand fills the controls from the
 * preferences, shows the dialog, copies the controls back and saves only after Save, then always
 * closes the dialog.
 */
#include "plist/qt/win_prefs.h"

#include "plist/Preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the dialog it points to is destroyed, so PrefsDialogExists
// stays correct even if the dialog is deleted other than through Close.
QPointer<win_prefs> g_instance;
// Empty by default, which makes ShowModal run the real dialog.
win_prefs::ModalHandler g_modalHandler;

}  // namespace

win_prefs::win_prefs(QWidget* parent) : QDialog(parent) {
    Layout();
    CreateControls();
}

win_prefs::~win_prefs() = default;

void win_prefs::Layout() {
    setWindowTitle(QStringLiteral("Velmora Preferences"));
    // A movable modal dialog: no close box, no minimise or maximise button, fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(494, 316);
    setSizeGripEnabled(false);
}

void win_prefs::CreateControls() { _CreateControls0(); }

void win_prefs::_CreateControls0() {
    QFont font = QApplication::font();
    font.setPixelSize(12);

    b_save_ = new QPushButton(QStringLiteral("Save"), this);
    b_save_->setObjectName(QStringLiteral("b_save"));
    b_save_->setGeometry(405, 278, 69, 20);
    b_save_->setFont(font);
    b_save_->setAutoDefault(false);
    // Autodefault is off on both buttons so that focusing Cancel does not take Return away from
    // Save.
    b_save_->setDefault(true);  // Return

    b_cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    b_cancel_->setObjectName(QStringLiteral("b_cancel"));
    b_cancel_->setGeometry(324, 278, 69, 20);
    b_cancel_->setFont(font);
    b_cancel_->setAutoDefault(false);  // Escape presses it through reject()

    includeTemplateComments_ = new QCheckBox(QStringLiteral("Include template logic comments in output"), this);
    includeTemplateComments_->setObjectName(QStringLiteral("includeTemplateComments"));
    includeTemplateComments_->setGeometry(20, 14, 454, 20);
    includeTemplateComments_->setFont(font);
    includeTemplateComments_->setChecked(false);

    setTabOrder(b_save_, b_cancel_);
    setTabOrder(b_cancel_, includeTemplateComments_);

    connect(b_save_, &QPushButton::clicked, this, &win_prefs::b_save_Action);
    connect(b_cancel_, &QPushButton::clicked, this, &win_prefs::b_cancel_Action);
}

void win_prefs::b_save_Action() {
    wasSaved_ = true;
    hide();
}

void win_prefs::b_cancel_Action() {
    wasSaved_ = false;
    hide();
}

void win_prefs::reject() { b_cancel_Action(); }

void win_prefs::ShowModal() {
    if (g_modalHandler) {
        g_modalHandler(*this);
        hide();
        return;
    }
    exec();
}

void win_prefs::Close() {
    hide();
    if (g_instance == this) g_instance = nullptr;
    delete this;
}

win_prefs::ModalHandler win_prefs::SetModalHandler(ModalHandler handler) {
    ModalHandler previous = std::move(g_modalHandler);
    g_modalHandler = std::move(handler);
    return previous;
}

namespace velmora {

::win_prefs& win_prefs() {
    // Made without a parent, so nothing but Close deletes it.
    if (!g_instance) g_instance = new ::win_prefs();
    return *g_instance;
}

bool PrefsDialogExists() { return !g_instance.isNull(); }

void RunPreferencesCommand(tolv_Preferences* prefs) {
    ::win_prefs& dialog = win_prefs();
    if (prefs) prefs->SetWindowFromPrefs(&dialog);
    dialog.ShowModal();
    if (dialog.wasSaved() && prefs) {
        prefs->SetPrefsFromWindow(&dialog);
        prefs->Save();
    }
    dialog.Close();
}

}  // namespace velmora
