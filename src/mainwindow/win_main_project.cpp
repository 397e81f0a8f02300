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

namespace {

// The wait cursor for as long as a load runs, also when it ends early.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Only a regular file is a project file: a pipe or a device would hold the program.
bool IsExistingFile(const QString& path) {
    return velmora::IsRegularFile(QFile::encodeName(path).toStdString());
}

// Loads the project file for a command of the user; a file that cannot be
// read is reported here and changes nothing else.
template <typename Load>
void LoadReportingUnreadableFile(Load load) {
    try {
        load();
    } catch (const std::exception& e) {
        velmora::MsgBox(std::string("Not a valid RB XML Project File.\n") + e.what());
    }
}

// Puts the order and ticks of one kind's snapshot entries back on its list.
template <typename Name, typename Checked>
void RestoreFromSnapshot(velmora::ItemListBox* list, int count, Name name, Checked checked) {
    std::vector<PartStatus> saved;
    saved.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) saved.emplace_back(name(i), checked(i));
    velmora::RestoreRowOrder(*list, saved);
}

}  // namespace

void win_main::SetProjectFile(const QString& file) {
    if (!IsExistingFile(file)) return;
    rbXMLProjectFile = QFileInfo(file).absoluteFilePath();
    DoReloadRBProjectXMLFile();
}

void win_main::LoadProjectXMLData() {
    if (!IsExistingFile(rbXMLProjectFile)) {
        SetTextColour(st_path_, QColor(255, 0, 0));
        velmora::MsgBox("RB XML Project File cannot be found/opened.");
        return;
    }
    WaitCursor wait;
    const QString path = QFileInfo(rbXMLProjectFile).absoluteFilePath();
    st_path_->setText(path);
    SetTextColour(st_path_, QColor(0, 0, 0));

    // The model is complete before the lists change: a file that cannot be
    // read leaves the lists, their ticks and the loaded project as they were.
    // The error goes on to the caller, which tells the user.
    std::shared_ptr<rbProject> project;
    velmora::ProgressBarSink progress(pb_processing_);
    try {
        project = std::make_shared<rbProject>(QFile::encodeName(path).toStdString(), SpecialMarker(),
                                              &progress);
    } catch (...) {
        pb_processing_->setVisible(false);
        SetTextColour(st_path_, QColor(255, 0, 0));
        throw;
    }
    ClearRBProjectData();
    FinishLoadingProjectXMLData(std::move(project));
}

void win_main::ClearRBProjectData() {
    for (auto* list : {lb_classes_, lb_interfaces_, lb_menus_, lb_modules_, lb_windows_}) list->DeleteAllRows();
}

void win_main::FinishLoadingProjectXMLData(std::shared_ptr<rbProject> project) {
    rbps = std::move(project);
    if (rbps) {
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
    if (!pc) return;
    AdjustClassesFromPC();
    AdjustInterfacesFromPC();
    AdjustMenusFromPC();
    AdjustModulesFromPC();
    AdjustWindowsFromPC();
}

void win_main::DoReloadRBProjectXMLFile() {
    UpdatePC();
    LoadReportingUnreadableFile([this] { LoadProjectXMLData(); });
    AdjustToMatchPC();
    SetDirty(true);
}

bool win_main::SelectRBProjectXMLFile() {
    velmora::FileDialogSpec spec;
    spec.title = "Select a REALbasic XML Project file";
    spec.filter = "xml";
    const QString file = velmora::Ui().ChooseOpenFile(spec);
    if (file.isEmpty() || !QFileInfo::exists(file)) return false;
    rbXMLProjectFile = QFileInfo(file).absoluteFilePath();
    LoadReportingUnreadableFile([this] { LoadProjectXMLData(); });
    SetDirty(true);
    return true;
}

void win_main::DoSelectRBProjectXMLFile() {
    UpdatePC();
    if (SelectRBProjectXMLFile()) {
        AdjustToMatchPC();
        SetDirty(true);
    }
}

void win_main::cm_path_Action(const QString& itemText) {
    if (itemText == QLatin1String("Choose File..."))
        DoSelectRBProjectXMLFile();
    else if (itemText == QLatin1String("Reload"))
        DoReloadRBProjectXMLFile();
    else
        velmora::Beep();
}
