/*
 * Runs the application's document windows: it queues files and new-document requests until
 * start-up finishes, opens document files or project files in win_main windows, and routes menu
 * commands. windows_ lists open windows front-most first, kept current by the windows' own calls
 * to WindowOpened, WindowActivated and WindowGone; WindowAt and WindowCount skip entries whose
 * window is already deleted. A chosen item goes to the front window's handlers, then the
 * application's, then to the focused text field for the standard edit items. Menu enabling is
 * batched: RequestMenuUpdate schedules one HandleEnableMenuItems pass however often it is called.
 */
#include "app/tolv_SerialDocApp.h"

#include "app/FileTypes.h"
#include "app/MacMenuBar.h"
#include "app/ModalUi.h"
#include "app/tolv_DocWindow.h"
#include "app/win_about.h"
#include "mainwindow/win_main.h"
#include "model/Messages.h"
#include "model/Text.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

tolv_SerialDocApp::tolv_SerialDocApp() : menuBar_(std::make_unique<MacMenuBar>()) {
    // The index is the item's position within its menu; WindowWindowItem uses it to pick a window.
    connect(menuBar_.get(), &MacMenuBar::itemChosen, this,
            [this](const QString& name, int index) { DoMenuCommand(name, index); });
    connect(menuBar_.get(), &MacMenuBar::menusAboutToShow, this, [this] { HandleEnableMenuItems(); });
    // Focus moving to or from a text field changes which edit items apply, so it asks for a menu
    // pass.
    if (auto* qapp = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(qapp, &QApplication::focusChanged, this, [this] { RequestMenuUpdate(); });
}

tolv_SerialDocApp::~tolv_SerialDocApp() {
    // Windows still open when the application object goes (tests) go with it.
    auto windows = std::move(windows_);
    windows_.clear();
    for (auto& w : windows)
        if (w) delete w.data();
}

// ---- start-up ----

void tolv_SerialDocApp::Open() {
    usesWindowMenu = true;
    // The Window menu's first item is a disabled placeholder until RebuildWindowMenu names it
    // after a window.
    if (QAction* first = menuBar_->WindowWindowItem(0)) {
        first->setText(QStringLiteral("<none>"));
        first->setChecked(false);
        first->setEnabled(false);
    }
    FinishOpen();
    // A start-up step that calls PlatformQuit sets quitRequested_; the queued new document and
    // files are then dropped.
    if (quitRequested_) return;  // a start-up failure ends the run here
    // Set before replaying the queued requests so NewDocument and OpenDocument act instead of
    // queueing again.
    doneStartup = true;
    if (wantsNewDocument) NewDocument();
    // Queued files open in the order they arrived, after any requested new document.
    while (!delayedOpens.isEmpty()) {
        const QString file = delayedOpens.front();
        OpenDocument(file);
        delayedOpens.removeFirst();
    }
}

void tolv_SerialDocApp::NewDocument() { CreateNewDocument(QString()); }

namespace {
// The system's reason when nothing is found at the path ("No such file or
// directory"); empty when something is there (or it cannot be told).
std::string MissingReason(const QString& file) {
    struct stat status;
    // Anything at the path, directories included, passes here and is judged by its type
    // afterwards.
    if (::stat(QFile::encodeName(file).constData(), &status) == 0) return {};
    const int error = errno;
    // Other errors such as EACCES give "", so the file goes on to the type check instead of being
    // called missing.
    return error == ENOENT || error == ENOTDIR ? std::strerror(error) : std::string();
}
}  // namespace

bool tolv_SerialDocApp::IsDocumentFile(const QString& fileName, const std::string& fileType) {
    return velmora::text::Equals(fileType, "Velmora Document") ||
           velmora::text::EndsWith(fileName.toStdString(), ".velmora");
}

bool tolv_SerialDocApp::IsProjectFile(const QString& fileName, const std::string& fileType) {
    return velmora::text::Equals(fileType, "xml") ||
           velmora::text::Equals(velmora::text::Lowercase(velmora::text::Right(fileName.toStdString(), 4)), ".xml");
}

void tolv_SerialDocApp::OpenDocument(const QString& file) {
    // Before start-up the file is only queued; Open replays it.
    if (!doneStartup) {
        delayedOpens.append(file);
        return;
    }
    const QFileInfo info(file);
    const std::string shownPath = QFile::encodeName(info.absoluteFilePath()).toStdString();
    if (const std::string reason = MissingReason(file); !reason.empty()) {
        velmora::MsgBoxFailure("File not found.", shownPath, reason);
        return;
    }
    const std::string type = velmora::FileTypes::TypeOfFile(file);
    if (IsDocumentFile(info.fileName(), type)) {
        // An already open document is brought forward instead of getting a second window on the
        // same file.
        if (tolv_DocWindow* w = WindowHasFile(file))
            ShowWindow(w);
        else
            new win_main(info.absoluteFilePath());  // the window owns itself: it goes when it closes
    } else if (IsProjectFile(info.fileName(), type)) {
        // A project file starts a new untitled document tied to it, not a window on the XML file
        // itself.
        CreateNewDocument(info.absoluteFilePath());
    } else {
        velmora::MsgBoxFailure("Cannot recognize file format.", shownPath,
                               "neither a Velmora document nor an XML project file");
    }
}

void tolv_SerialDocApp::CreateNewDocument(const QString& projectFile) {
    if (!doneStartup) {
        // Any number of requests before start-up become one new document.
        wantsNewDocument = true;
        return;
    }
    // The counter only grows within a run, so the number of a closed untitled window is not
    // reused.
    ++untitledCount;
    auto* w = new win_main();
    w->SetTitle(QStringLiteral("Untitled ") + QString::number(untitledCount));
    if (!projectFile.isEmpty()) w->SetProjectFile(projectFile);
}

tolv_DocWindow* tolv_SerialDocApp::WindowHasFile(const QString& file) const {
    const QString path = QFileInfo(file).absoluteFilePath();
    for (const auto& w : windows_) {
        // Only win_main windows hold document files; a closed window awaiting deletion is skipped
        // so reopening its file makes a new window.
        auto* main = qobject_cast<win_main*>(w.data());
        if (main && !main->IsClosed() && main->GetFilePath() == path) return main;
    }
    return nullptr;
}

// ---- menu handlers ----

bool tolv_SerialDocApp::FileNew() {
    NewDocument();
    return true;
}

bool tolv_SerialDocApp::FileOpen() {
    velmora::FileDialogSpec spec;
    spec.title = "Select a Velmora File, or an RB XML Project File";
    spec.filter = "Velmora Document;xml";
    const QString file = velmora::Ui().ChooseOpenFile(spec);
    // A file gone between choosing and opening is ignored without a message.
    if (!file.isEmpty() && QFileInfo::exists(file)) OpenDocument(file);
    return true;
}

bool tolv_SerialDocApp::AppleAbout() {
    velmora::RunModalDialog(*win_about::Instance());
    return false;
}

bool tolv_SerialDocApp::WindowWindowItem(int index) {
    // Positions match WindowAt because RebuildWindowMenu lists windows front-most first.
    if (tolv_DocWindow* w = WindowAt(index)) ShowWindow(w);
    return false;
}

bool tolv_SerialDocApp::FileQuit() {
    // Set by a window's DoCancelClose when it refuses to close.
    quitCancelled = false;
    while (!windows_.empty()) {
        // QPointer turns null should the window be deleted during close(). Each accepted close
        // removes the window through WindowClosed, so the loop moves on.
        QPointer<tolv_DocWindow> front = WindowAt(0);
        if (!front) break;
        front->close();
        // Returning true marks the command consumed, so DoMenuCommand does not call PlatformQuit
        // and the run goes on.
        if (quitCancelled) {
            quitCancelled = false;
            return true;
        }
        // A window that neither closed nor refused must not hold the loop.
        if (front && !front->IsClosed()) return true;
    }
    // Every window closed: false makes DoMenuCommand call PlatformQuit(0).
    return false;
}

// ---- menus ----

void tolv_SerialDocApp::AddMenuHandler(const QString& itemName, MenuHandler handler) {
    handlers_[itemName] = std::move(handler);
}

bool tolv_SerialDocApp::HasMenuHandler(const QString& itemName) const { return handlers_.count(itemName) > 0; }

namespace {
const QStringList& PlatformEditItems() {
    static const QStringList items{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"};
    return items;
}
bool IsTextControl(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}
}  // namespace

bool tolv_SerialDocApp::DoMenuCommand(const QString& itemName, int index) {
    bool consumed = false;
    // Held as QPointer because a handler may close the front window.
    QPointer<tolv_DocWindow> front = WindowAt(0);
    if (front && front->HasMenuHandler(itemName)) consumed = front->HandleMenuCommand(itemName);
    if (!consumed) {
        auto it = handlers_.find(itemName);
        if (it != handlers_.end()) {
            MenuHandler handler = it->second;
            consumed = handler(index);
            // For example, FileQuit returning false after every window closed ends the run; a
            // refused close returns true and nothing quits.
            if (itemName == QLatin1String("FileQuit") && !consumed) PlatformQuit(0);
        } else if (PlatformEditItems().contains(itemName)) {
            DispatchPlatformEditCommand(itemName);
        }
    }
    // Any command may change windows or dirty state, so a menu pass follows each one.
    RequestMenuUpdate();
    return consumed;
}

void tolv_SerialDocApp::DispatchPlatformEditCommand(const QString& itemName) {
    QWidget* w = QApplication::focusWidget();
    if (!IsTextControl(w)) return;
    // EditClear has no slot name and is handled by the branches below, which delete the selection.
    const char* slot = itemName == QLatin1String("EditUndo")    ? "undo"
                       : itemName == QLatin1String("EditCut")   ? "cut"
                       : itemName == QLatin1String("EditCopy")  ? "copy"
                       : itemName == QLatin1String("EditPaste") ? "paste"
                                                                : nullptr;
    if (slot) {
        // Called by name because undo, cut, copy and paste are slots on all three text widget
        // classes.
        QMetaObject::invokeMethod(w, slot);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->del();
    } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
        edit->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->textCursor().removeSelectedText();
    }
}

void tolv_SerialDocApp::AutoEnableItems() {
    tolv_DocWindow* front = WindowAt(0);
    const bool textFocus = IsTextControl(QApplication::focusWidget());
    for (QAction* item : menuBar_->AllItems()) {
        if (item->isSeparator()) continue;
        const QString name = item->objectName();
        // Submenu items named "...Menu" stay enabled so the menus can open.
        if (item->menu() && name.endsWith(QLatin1String("Menu"))) {
            item->setEnabled(true);  // the menus themselves
            continue;
        }
        if (PlatformEditItems().contains(name)) {
            // Edit items follow text focus alone, whatever handlers are registered.
            item->setEnabled(textFocus);
            continue;
        }
        const bool handled = HasMenuHandler(name) || (front && front->HasMenuHandler(name));
        // An item needs a handler, the application's or the front window's, as well as
        // AutoEnable's approval.
        item->setEnabled(MacMenuBar::AutoEnable(item) && handled);
    }
}

void tolv_SerialDocApp::RebuildWindowMenu() {
    // The extra items are rebuilt from scratch on each pass.
    menuBar_->RemoveWindowItemsAfterFirst();
    QAction* first = menuBar_->WindowWindowItem(0);
    if (!first) return;
    const int n = WindowCount();
    if (n == 0) {
        first->setText(QStringLiteral("<none>"));
        first->setChecked(false);
        first->setEnabled(false);
        return;
    }
    for (int i = 0; i < n; ++i) {
        // A menu caption reads "&" as a mnemonic mark: the title keeps its own.
        const QString caption = WindowAt(i)->ShownTitle().replace(QLatin1Char('&'), QLatin1String("&&"));
        if (i == 0) {
            first->setChecked(true);
            first->setText(caption);
        } else {
            QAction* item = menuBar_->AddWindowWindowItem();
            item->setText(caption);
            item->setChecked(false);
            item->setEnabled(HasMenuHandler(QStringLiteral("WindowWindowItem")));
        }
    }
}

void tolv_SerialDocApp::HandleEnableMenuItems() {
    // Cleared first so a RequestMenuUpdate made during this pass schedules a fresh one.
    menuUpdatePending_ = false;
    AutoEnableItems();
    // These stay enabled whatever AutoEnable decided; the subclass's EnableMenuItems and the front
    // window run later and can override them.
    for (QAction* item : {velmora::menus::FileNew(), velmora::menus::FileOpen(),
                          velmora::menus::OptionsShowTemplatesFolder()})
        if (item) item->setEnabled(true);
    if (usesWindowMenu) RebuildWindowMenu();
    EnableMenuItems();
    if (tolv_DocWindow* front = WindowAt(0)) front->HandleEnableMenuItems();
}

void tolv_SerialDocApp::RequestMenuUpdate() {
    // At most one pass is queued; a direct HandleEnableMenuItems (menus about to show) clears the
    // flag, so the queued call then does nothing.
    if (menuUpdatePending_) return;
    menuUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (menuUpdatePending_) HandleEnableMenuItems();
    });
}

// ---- windows ----

int tolv_SerialDocApp::WindowCount() const {
    // Entries nulled by deletion stay in the list until WindowGone prunes them, so only live
    // windows are counted.
    return static_cast<int>(std::count_if(windows_.begin(), windows_.end(), [](const auto& w) { return !w.isNull(); }));
}

tolv_DocWindow* tolv_SerialDocApp::WindowAt(int position) const {
    int i = 0;
    for (const auto& w : windows_) {
        if (w.isNull()) continue;
        // Positions count live windows only; 0 is the front window.
        if (i++ == position) return w.data();
    }
    return nullptr;
}

void tolv_SerialDocApp::ShowWindow(tolv_DocWindow* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
    // Moves the window to the front of the list at once instead of waiting for its activation
    // event.
    WindowActivated(window);
}

void tolv_SerialDocApp::WindowOpened(tolv_DocWindow* window) {
    // A new window goes to the front, as the one the user sees.
    windows_.insert(windows_.begin(), QPointer<tolv_DocWindow>(window));
    RequestMenuUpdate();
}

void tolv_SerialDocApp::WindowActivated(tolv_DocWindow* window) {
    auto it = std::find(windows_.begin(), windows_.end(), window);
    // Unknown windows and the one already in front leave the order unchanged.
    if (it == windows_.end() || it == windows_.begin()) return;
    QPointer<tolv_DocWindow> keep = *it;
    windows_.erase(it);
    windows_.insert(windows_.begin(), keep);
    RequestMenuUpdate();
}

void tolv_SerialDocApp::WindowClosed(tolv_DocWindow* window) { WindowGone(window); }

void tolv_SerialDocApp::WindowGone(tolv_DocWindow* window) {
    // Also drops entries whose window is already deleted.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [window](const auto& w) { return w.isNull() || w.data() == window; }),
                   windows_.end());
    RequestMenuUpdate();
}

void tolv_SerialDocApp::PlatformQuit(int status) {
    // Recorded even with no loop running, so start-up code can see the quit through QuitRequested
    // and stop.
    quitRequested_ = true;
    quitStatus_ = status;
    // Asking to quit while no event loop runs would stop the next one at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(status);
}
