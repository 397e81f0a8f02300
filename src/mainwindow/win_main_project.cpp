// Main window: choosing and loading the project file, the selection snapshot
// and putting the user's order and ticks back after a new load.
#include "mainwindow/ProgressBarSink.h"
#include "mainwindow/RowOrder.h"
#include "mainwindow/win_main.h"

#include "app/ModalUi.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/WholeFiles.h"
#include "model/rbProject.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <functional>
#include <optional>

namespace {

// The wait cursor for as long as a load runs, also when it ends early.
class WaitCursor {
public:
    // Override cursors stack, so each construction is paired with exactly one restore in the
    // destructor; copying is deleted so no copy can restore a second time.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void SetTextColour(QLabel* label, const QColor& colour) {
    // Changes only the text colour, keeping the rest of the label's palette.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

constexpr const char* kCannotOpen = "RB XML Project File cannot be found/opened.";
constexpr const char* kNotValid = "Not a valid RB XML Project File.";

// encodeName gives the path in the local 8-bit encoding that the model, the file checks and the
// messages take.
std::string FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Only a regular file is a project file: a pipe or a device would hold the program.
bool IsExistingFile(const QString& path) { return velmora::IsRegularFile(FileName(path)); }

// Puts the order and ticks of one kind's snapshot entries back on its list.
template <typename Name, typename Checked>
void RestoreFromSnapshot(velmora::ItemListBox* list, int count, Name name, Checked checked) {
    // Builds one PartStatus per snapshot entry, names and ticks fetched with 1-based indexes, then
    // lets RestoreRowOrder put that order and those ticks on the list.
    std::vector<PartStatus> saved;
    saved.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) saved.emplace_back(name(i), checked(i));
    velmora::RestoreRowOrder(*list, saved);
}

}  // namespace

void win_main::SetProjectFile(const QString& file) {
    // The snapshot is taken before the load; a failed load returns before the restore and before
    // the dirty mark.
    if (!IsExistingFile(file)) return;
    UpdatePC();
    if (!LoadChosenProjectFile(file)) return;
    RestoreAfterLoad();
    SetDirty(true);
}

bool win_main::LoadChosenProjectFile(const QString& file) {
    // A file that cannot be used is reported and leaves the window as it was.
    const QString chosen = QFileInfo(file).absoluteFilePath();
    // Nothing on screen has changed yet, so the failure step is empty. The new path is stored only
    // after success, so Reload keeps using the previous file.
    if (!LoadProjectFrom(chosen, [] {})) return false;
    rbXMLProjectFile = chosen;
    return true;
}

bool win_main::LoadProjectXMLData() {
    if (rbXMLProjectFile.isEmpty()) {
        // No file to read: the message names the path shown, when there is one.
        SetTextColour(st_path_, QColor(255, 0, 0));
        // With an empty label the reason says no project file was chosen; otherwise IsRegularFile
        // is asked about the shown path so it can give its own reason in place of not found.
        const std::string shown = FileName(st_path_->text());
        std::string reason = shown.empty() ? "no project file chosen" : "not found";
        if (!shown.empty()) velmora::IsRegularFile(shown, &reason);
        velmora::MsgBoxFailure(kCannotOpen, shown, reason);
        return false;
    }
    const QString file = QFileInfo(rbXMLProjectFile).absoluteFilePath();
    // On failure the label shows the file tried, in red. The lambda holds file by reference, which
    // works only because LoadProjectFrom calls it before returning.
    return LoadProjectFrom(file, [this, &file] {
        st_path_->setText(file);
        SetTextColour(st_path_, QColor(255, 0, 0));
    });
}

// Returns true only when the project was built, has a root and the lists were refilled. Each
// failure path calls failed first and then, except for a missing root, shows a message.
bool win_main::LoadProjectFrom(const QString& file, const std::function<void()>& failed) {
    const std::string path = FileName(file);
    std::string reason;
    if (!velmora::IsRegularFile(path, &reason)) {
        failed();
        velmora::MsgBoxFailure(kCannotOpen, path, reason);
        return false;
    }

    // The model is complete before the lists change: a file that cannot be
    // used leaves the lists, their ticks and the loaded project as they were.
    std::optional<WaitCursor> wait(std::in_place);
    std::shared_ptr<rbProject> project;
    // The progress sink drives pb_processing_ during the read; the bar is hidden again when the
    // read throws.
    velmora::ProgressBarSink progress(pb_processing_);
    try {
        project = std::make_shared<rbProject>(path, SpecialMarker(), &progress);
    } catch (const std::exception& e) {
        pb_processing_->setVisible(false);
        // The wait cursor is put back before the modal message appears, not when the function
        // ends.
        wait.reset();
        // The message depends on the error: a ProjectLoadError of kind CannotOpen gives the
        // cannot-open text, while other kinds and any other exception give the not-valid text;
        // e.what() goes along as the detail.
        const auto* error = dynamic_cast<const velmora::ProjectLoadError*>(&e);
        failed();
        velmora::MsgBoxFailure(error && error->GetKind() == velmora::ProjectLoadError::Kind::CannotOpen ? kCannotOpen
                                                                                                        : kNotValid,
                               path, e.what());
        return false;
    }
    // The project just built is dropped on return, and the lists and rbps keep the earlier load.
    if (!project->HasProjectRoot()) {
        // The reader has said why.
        wait.reset();
        failed();
        return false;
    }
    // Only from here are the lists emptied and the label set; rbps itself is replaced in
    // FinishLoadingProjectXMLData.
    ClearRBProjectData();
    st_path_->setText(file);
    SetTextColour(st_path_, QColor(0, 0, 0));
    FinishLoadingProjectXMLData(std::move(project));
    return true;
}

void win_main::ClearRBProjectData() {
    for (auto* list : {lb_classes_, lb_interfaces_, lb_menus_, lb_modules_, lb_windows_}) list->DeleteAllRows();
}

void win_main::FinishLoadingProjectXMLData(std::shared_ptr<rbProject> project) {
    rbps = std::move(project);
    if (rbps) {
        // Appends rows for 1-based indexes 1 through count; the lists were emptied by the caller.
        auto fill = [](velmora::ItemListBox* list, int count, auto name) {
            for (int i = 1; i <= count; ++i) list->AddRow(name(i));
        };
        const rbProject& p = *rbps;
        fill(lb_classes_, p.CountClasses(false), [&p](int i) { return p.GetClassName(i); });
        fill(lb_interfaces_, p.CountInterfaces(false), [&p](int i) { return p.GetInterfaceName(i); });
        fill(lb_menus_, p.CountMenus(false), [&p](int i) { return p.GetMenuName(i); });
        fill(lb_modules_, p.CountModules(false), [&p](int i) { return p.GetModuleName(i); });
        fill(lb_windows_, p.CountWindows(false), [&p](int i) { return p.GetWindowName(i); });
    }
    update();
}

void win_main::UpdatePC() {
    // Snapshots the window into PartsControl, created on first use: each list's rows, the line
    // ends, the includes and the no-docs checkbox. It must run before a load empties the lists.
    if (!pc) pc = std::make_unique<PartsControl>();
    pc->ProcessClasses(velmora::ListRows(*lb_classes_));
    pc->ProcessInterfaces(velmora::ListRows(*lb_interfaces_));
    pc->ProcessMenus(velmora::ListRows(*lb_menus_));
    pc->ProcessModules(velmora::ListRows(*lb_modules_));
    pc->ProcessWindows(velmora::ListRows(*lb_windows_));
    pc->SetCommentLineEnd(gTOLV_VELM_LineEnd_Default);
    pc->SetNoteLineEnd(gTOLV_VELM_LineEnd_Default);
    pc->ProcessIncludes(velmora::ListRows(*lb_includes_));
    pc->SetIgnoreNoDocs(cb_ignore_nodocs_->isChecked());
}

void win_main::AdjustClassesFromPC() {
    // Relies on pc being set; AdjustToMatchPC checks that before calling each kind.
    RestoreFromSnapshot(lb_classes_, pc->CountClasses(false), [this](int i) { return pc->GetClassName(i); },
                        [this](int i) { return pc->IsClassChecked(i); });
}

void win_main::AdjustInterfacesFromPC() {
    RestoreFromSnapshot(lb_interfaces_, pc->CountInterfaces(false), [this](int i) { return pc->GetInterfaceName(i); },
                        [this](int i) { return pc->IsInterfaceChecked(i); });
}

void win_main::AdjustMenusFromPC() {
    RestoreFromSnapshot(lb_menus_, pc->CountMenus(false), [this](int i) { return pc->GetMenuName(i); },
                        [this](int i) { return pc->IsMenuChecked(i); });
}

void win_main::AdjustModulesFromPC() {
    RestoreFromSnapshot(lb_modules_, pc->CountModules(false), [this](int i) { return pc->GetModuleName(i); },
                        [this](int i) { return pc->IsModuleChecked(i); });
}

void win_main::AdjustWindowsFromPC() {
    RestoreFromSnapshot(lb_windows_, pc->CountWindows(false), [this](int i) { return pc->GetWindowName(i); },
                        [this](int i) { return pc->IsWindowChecked(i); });
}

void win_main::AdjustToMatchPC() {
    // No snapshot has been taken yet when pc is null, so there is nothing to restore.
    if (!pc) return;
    AdjustClassesFromPC();
    AdjustInterfacesFromPC();
    AdjustMenusFromPC();
    AdjustModulesFromPC();
    AdjustWindowsFromPC();
}

void win_main::RestoreAfterLoad() {
    // The snapshot goes back first and the held entries after, so for a list in both the held
    // order wins; clearing heldEntries makes them apply once only.
    AdjustToMatchPC();
    for (const auto& [list, entries] : heldEntries) velmora::RestoreRowOrder(*list, entries);
    heldEntries.clear();
}

void win_main::DoReloadRBProjectXMLFile() {
    UpdatePC();
    // A load that fails leaves the lists as they are.
    if (LoadProjectXMLData()) RestoreAfterLoad();
    // The document is marked dirty even when the load fails.
    SetDirty(true);
}

bool win_main::SelectRBProjectXMLFile() {
    velmora::FileDialogSpec spec;
    spec.title = "Select a REALbasic XML Project file";
    spec.filter = "xml";
    const QString file = velmora::Ui().ChooseOpenFile(spec);
    // Short-circuits: a cancelled dialog, a vanished file or a failed load returns false without
    // marking the document dirty.
    if (file.isEmpty() || !QFileInfo::exists(file) || !LoadChosenProjectFile(file)) return false;
    SetDirty(true);
    return true;
}

void win_main::DoSelectRBProjectXMLFile() {
    // Snapshot before the dialog, while the lists still hold the user's state; it goes back only
    // after a load that succeeded.
    UpdatePC();
    if (SelectRBProjectXMLFile()) {
        RestoreAfterLoad();
        SetDirty(true);
    }
}

void win_main::cm_path_Action(const QString& itemText) {
    // Acts on the exact caption of the path label's context menu; any other caption beeps.
    if (itemText == QLatin1String("Choose File..."))
        DoSelectRBProjectXMLFile();
    else if (itemText == QLatin1String("Reload"))
        DoReloadRBProjectXMLFile();
    else
        velmora::Beep();
}
