/*
 * Keeps one document window's file path, unsaved flag and title, and turns Save, Save As, closing
 * and loading into calls on the subclass's text hooks. Every save goes through DoSave, which
 * records the file and reason of a failure so ShowSaveFailure can report it afterwards; Save As
 * and the close question both reuse it. The window registers with the application when built and
 * unregisters when destroyed, and each change of dirty state or title asks the application for a
 * deferred menu update.
 */
#include "app/tolv_DocWindow.h"

#include "app/App.h"
#include "app/MacMenuBar.h"
#include "app/ModalUi.h"
#include "model/Messages.h"
#include "model/WholeFiles.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include <cerrno>
#include <cstring>
#include <exception>

namespace {
const QString kDocumentEnding = QStringLiteral(".velmora");
}

tolv_DocWindow::tolv_DocWindow(QWidget* parent) : QMainWindow(parent) {
    // An accepted close deletes the window, so the destructor, not closeEvent, is where the
    // application last hears of it.
    setAttribute(Qt::WA_DeleteOnClose);
    if (App* app = TheApp()) {
        app->MenuBar()->AttachTo(menuBar());
        app->WindowOpened(this);
    }
}

tolv_DocWindow::~tolv_DocWindow() {
    if (App* app = TheApp()) app->WindowGone(this);
}

// ---- platform events ----

bool tolv_DocWindow::CancelClose(bool) { return DoCancelClose(); }

void tolv_DocWindow::HandleEnableMenuItems() {
    // Save is enabled only while there are unsaved changes; Save As and Close stay enabled even
    // for a clean untitled document.
    if (QAction* save = velmora::menus::FileSave()) save->setEnabled(dirty);
    if (QAction* saveAs = velmora::menus::FileSaveAs()) saveAs->setEnabled(true);
    if (QAction* close = velmora::menus::FileClose()) close->setEnabled(true);
    EnableMenuItems();
}

void tolv_DocWindow::HandleOpen() {
    SetDirty(false);
    Open();
}

void tolv_DocWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // True when the user cancelled the save question or the save failed; ignoring the event keeps
    // the window and its changes.
    if (CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    // Set before WindowClosed so any later close passes straight through without a second
    // question, and event() stops reporting activations of a leaving window.
    closed_ = true;
    if (App* app = TheApp()) app->WindowClosed(this);
}

bool tolv_DocWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !closed_) {
        if (App* app = TheApp()) app->WindowActivated(this);
    }
    return QMainWindow::event(event);
}

// ---- menu handlers ----

bool tolv_DocWindow::FileClose() {
    close();
    return true;
}

bool tolv_DocWindow::FileSave() {
    if (!myF.isEmpty()) {
        if (!DoSave(myF)) ShowSaveFailure();
    } else if (DoSaveAs() == 2) {
        ShowSaveFailure();
    }
    return true;
}

bool tolv_DocWindow::FileSaveAs() {
    if (DoSaveAs() == 2) ShowSaveFailure();
    return true;
}

void tolv_DocWindow::AddMenuHandler(const QString& itemName, MenuHandler handler) {
    handlers_[itemName] = std::move(handler);
}

bool tolv_DocWindow::HasMenuHandler(const QString& itemName) const { return handlers_.count(itemName) > 0; }

bool tolv_DocWindow::HandleMenuCommand(const QString& itemName) {
    auto it = handlers_.find(itemName);
    if (it == handlers_.end()) return false;
    MenuHandler handler = it->second;  // a handler may close and so end the window
    return handler();
}

// ---- document state ----

void tolv_DocWindow::BuildFromFileContents(const std::string&) {}

std::string tolv_DocWindow::CreateFileContents() { return {}; }

void tolv_DocWindow::SetDirty(bool value) {
    dirty = value;
#ifdef Q_OS_MACOS
    setWindowModified(value);
#endif
    UpdateTitle();
    if (App* app = TheApp()) app->RequestMenuUpdate();
}

QString tolv_DocWindow::ShownTitle() const { return dirty ? trueTitle + QStringLiteral(" *") : trueTitle; }

void tolv_DocWindow::UpdateTitle() {
    QString shown = ShownTitle();
    // Qt reads "[*]" in a title as the place of its own modified mark.
    shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    // Doubling makes Qt show a literal "[*]": a file "draft[*].velmora" is titled "draft[*]", not
    // "draft" with a modified mark.
    setWindowTitle(shown);
    if (App* app = TheApp()) app->RequestMenuUpdate();
}

void tolv_DocWindow::SetTitle(const QString& title) {
    // The test is case-sensitive and cuts one ending: "a.velmora.velmora" becomes "a.velmora",
    // while "A.VELMORA" stays whole.
    trueTitle = title.endsWith(kDocumentEnding) ? title.left(title.size() - kDocumentEnding.size()) : title;
    UpdateTitle();
}

void tolv_DocWindow::SetF(const QString& file) {
    // Made absolute so it matches the absolute paths WindowHasFile compares against.
    myF = QFileInfo(file).absoluteFilePath();
    SetTitle(QFileInfo(file).fileName());
}

QString tolv_DocWindow::GetFilePath() const { return myF; }

// ---- saving ----

bool tolv_DocWindow::DoSave(const QString& file) {
    // Recorded before any check so the failure report names the file even when the empty-name test
    // fails with no reason.
    failedSaveFile_ = file;
    failedSaveReason_.clear();
    if (file.isEmpty()) return false;
    if (QFileInfo(file).isDir()) {
        failedSaveReason_ = std::strerror(EISDIR);
        return false;
    }
    std::string contents;
    try {
        // An exception from the subclass's serialization becomes the failure reason instead of
        // escaping a menu handler or close event; nothing is written then.
        contents = CreateFileContents();
    } catch (const std::exception& e) {
        failedSaveReason_ = e.what();
        return false;
    }
    // The new text replaces the document only once every byte of it has
    // reached the disk: a failed save leaves the old file as it was.
    if (!velmora::ReplaceFileContents(QFile::encodeName(file).toStdString(), contents, &failedSaveReason_))
        return false;
    // Only a completed write clears the unsaved mark and adopts the file, so Save As to a new name
    // moves the window and its title to that name.
    SetDirty(false);
    SetF(file);
    return true;
}

void tolv_DocWindow::ShowSaveFailure() const {
    velmora::MsgBoxFailure("Problem saving file.", QFile::encodeName(failedSaveFile_).toStdString(),
                           failedSaveReason_);
}

QString tolv_DocWindow::GetFileToSave() {
    velmora::FileDialogSpec spec;
    spec.title = "Save Velmora File As";
    // The ending is put back on the title: "Untitled 2" is offered as "Untitled 2.velmora".
    spec.suggestedName = (trueTitle + kDocumentEnding).toStdString();
    spec.filter = "Velmora Document";
    return velmora::Ui().ChooseSaveFile(spec);
}

int tolv_DocWindow::DoSaveAs() {
    const QString file = GetFileToSave();
    if (file.isEmpty()) return 1;
    // Cancel and failure are both nonzero, so callers that only ask "saved?" treat them alike,
    // while only 2 calls for a message.
    return DoSave(file) ? 0 : 2;
}

// ---- closing ----

bool tolv_DocWindow::DoCancelClose() {
    // A clean document closes without any question.
    if (!dirty) return false;
    velmora::MessageDialogSpec spec;
    spec.icon = 1;
    spec.actionCaption = "Save";
    spec.cancelVisible = true;
    spec.alternateVisible = true;
    spec.alternateCaption = "Don't Save";
    spec.message = "Do you want to save changes to your document \"" + trueTitle.toStdString() + "\"?";
    spec.explanation = "If you don't save, your changes will be lost. ";

    // Starts refused so that Cancel and None (Escape or the close box) keep the window open.
    bool refused = true;
    switch (velmora::Ui().ShowMessageDialog(spec)) {
        case velmora::DialogButton::Action:
            if (!myF.isEmpty()) {
                refused = !DoSave(myF);
                if (refused) ShowSaveFailure();
            } else {
                const int result = DoSaveAs();
                // Cancelling the save dialog also keeps the window, but without a failure message.
                refused = result != 0;
                if (result == 2) ShowSaveFailure();
            }
            break;
        // "Don't Save" lets the window close and drops the changes.
        case velmora::DialogButton::Alternate: refused = false; break;
        default: refused = true; break;
    }
    if (refused) {
        // Lets FileQuit, which closes windows one by one, stop at the first window that stays
        // open.
        if (App* app = TheApp()) app->quitCancelled = true;
    }
    return refused;
}

// ---- loading ----

void tolv_DocWindow::LoadFromFile(const QString& file) {
    const QFileInfo info(file);
    // Only a regular file is read: a pipe or a device would hold the program.
    const std::string path = QFile::encodeName(file).toStdString();
    std::string bytes;
    std::string reason;
    if (!velmora::ReadRegularFile(path, &bytes, &reason)) {
        velmora::MsgBoxFailure("Problem loading from file.", path, reason);
        return;
    }
    try {
        BuildFromFileContents(bytes);
    } catch (const std::exception& e) {
        // Nothing half-read is kept as if it were the document.
        velmora::MsgBoxFailure("Problem loading from file.", path, e.what());
        // Cleared first so close() passes through DoCancelClose without offering to save the
        // partly built document.
        dirty = false;
        close();
        return;
    }
    if (closed_) return;  // the subclass refused the document and closed the window
    SetTitle(info.fileName());
    SetDirty(false);
    myF = info.absoluteFilePath();
}
