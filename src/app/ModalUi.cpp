#include "app/ModalUi.h"

#include "app/FileTypes.h"
#include "model/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <cstdio>

namespace velmora {

std::string MessageDialogSpec::CaptionOf(DialogButton button) const {
    switch (button) {
        case DialogButton::Action: return actionCaption;
        case DialogButton::Cancel: return cancelCaption;
        case DialogButton::Alternate: return alternateCaption;
        case DialogButton::None: break;
    }
    return {};
}

namespace {

// Used while nothing is installed: shows nothing, refuses everything, never blocks.
class RefusingModalUi : public ModalUi {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    DialogButton ShowMessageDialog(const MessageDialogSpec& spec) override {
        std::fprintf(stderr, "%s\n", spec.message.c_str());
        return spec.cancelVisible ? DialogButton::Cancel : DialogButton::None;
    }
    QString ChooseOpenFile(const FileDialogSpec&) override { return {}; }
    QString ChooseSaveFile(const FileDialogSpec&) override { return {}; }
    void RunModal(QDialog&) override {}
    void Beep() override {}
    bool OpenUrl(const QUrl&) override { return false; }
};

RefusingModalUi g_refusing;
ModalUi* g_ui = nullptr;

// Shows the core's messages through the installed seam.
class UiMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { Ui().ShowMessage(text); }
};

}  // namespace

ModalUi& Ui() { return g_ui ? *g_ui : g_refusing; }

struct ScopedModalUi::Impl {
    explicit Impl(ModalUi* ui) : previous(g_ui), messages(&sink) { g_ui = ui; }
    ~Impl() { g_ui = previous; }
    ModalUi* previous;
    UiMessageSink sink;
    ScopedMessageSink messages;
};

ScopedModalUi::ScopedModalUi(ModalUi* ui) : impl_(new Impl(ui)) {}
ScopedModalUi::~ScopedModalUi() { delete impl_; }

void RunModalDialog(QDialog& dialog) { Ui().RunModal(dialog); }
void Beep() { Ui().Beep(); }
bool OpenWithDefaultApplication(const QString& path) { return Ui().OpenUrl(QUrl::fromLocalFile(path)); }

// ---- Qt implementation ----

namespace {
QWidget* DialogParent() { return QApplication::activeWindow(); }
}  // namespace

void QtModalUi::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), QString::fromStdString(text),
                    QMessageBox::Ok, DialogParent());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

DialogButton QtModalUi::ShowMessageDialog(const MessageDialogSpec& spec) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setWindowModality(Qt::ApplicationModal);
    switch (spec.icon) {  // note, caution, stop, question
        case 0: box.setIcon(QMessageBox::Information); break;
        case 1: box.setIcon(QMessageBox::Warning); break;
        case 2: box.setIcon(QMessageBox::Critical); break;
        case 3: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setText(QString::fromStdString(spec.message));
    box.setInformativeText(QString::fromStdString(spec.explanation));
    auto* action = box.addButton(QString::fromStdString(spec.actionCaption.empty() ? "OK" : spec.actionCaption),
                                 QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (spec.alternateVisible)
        alternate = box.addButton(QString::fromStdString(spec.alternateCaption), QMessageBox::DestructiveRole);
    if (spec.cancelVisible) {
        cancel = box.addButton(QString::fromStdString(spec.cancelCaption.empty() ? "Cancel" : spec.cancelCaption),
                               QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    switch (spec.defaultButton) {
        case DialogButton::Cancel: if (cancel) box.setDefaultButton(cancel); break;
        case DialogButton::Alternate: if (alternate) box.setDefaultButton(alternate); break;
        default: box.setDefaultButton(action); break;
    }
    box.exec();
    auto* clicked = box.clickedButton();
    if (clicked == action) return DialogButton::Action;
    if (cancel && clicked == cancel) return DialogButton::Cancel;
    if (alternate && clicked == alternate) return DialogButton::Alternate;
    return cancel ? DialogButton::Cancel : DialogButton::None;
}

QString QtModalUi::ChooseOpenFile(const FileDialogSpec& spec) {
    QFileDialog dialog(DialogParent(), QString::fromStdString(spec.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FileTypes::NameFilter(spec.filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString QtModalUi::ChooseSaveFile(const FileDialogSpec& spec) {
    QFileDialog dialog(DialogParent(), QString::fromStdString(spec.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FileTypes::NameFilter(spec.filter));
    dialog.setDefaultSuffix(FileTypes::DefaultSuffix(spec.filter));
    dialog.selectFile(QString::fromStdString(spec.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void QtModalUi::RunModal(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

void QtModalUi::Beep() { QApplication::beep(); }

bool QtModalUi::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace velmora
