// The main document window: a document's whole user interface. The "Project"
// tab names the project file, lists, ticks and orders the classes,
// interfaces, modules, windows and menus, ticks the member kinds to include,
// skips undocumented items and sets the special marker; the "Template" tab
// picks the template and edits the user variables; below the tabs the HTML
// is previewed or exported. The document file holds these choices.
#pragma once

#include "app/tolv_DocWindow.h"
#include "mainwindow/ListBoxes.h"
#include "mainwindow/ShownBytes.h"
#include "model/PartsControl.h"
#include "template/UserVariables.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class rbProject;
class tolv_Version;

class win_main : public tolv_DocWindow {
    Q_OBJECT
public:
    // A new, untitled document: the six user variables, every include row
    // ticked, the first template chosen, no unsaved changes.
    win_main();
    // A window showing the given document file.
    explicit win_main(const QString& documentFile);
    ~win_main() override;

    // ---- controls, in the order of creation ----
    QTabWidget* MainTabPanel() const { return MainTabPanel_; }
    QTabWidget* ItemsTabPanel() const { return ItemsTabPanel_; }
    velmora::ItemListBox* lb_classes() const { return lb_classes_; }
    velmora::ItemListBox* lb_interfaces() const { return lb_interfaces_; }
    velmora::ItemListBox* lb_modules() const { return lb_modules_; }
    velmora::ItemListBox* lb_windows() const { return lb_windows_; }
    velmora::ItemListBox* lb_menus() const { return lb_menus_; }
    QLabel* st_path() const { return st_path_; }
    velmora::DropGroupBox* gb_projectfile() const { return gb_projectfile_; }
    QLabel* StaticText1() const { return StaticText1_; }
    QComboBox* pop_template() const { return pop_template_; }
    QCheckBox* cb_ignore_nodocs() const { return cb_ignore_nodocs_; }
    QLineEdit* ef_marker() const { return ef_marker_; }
    QLabel* StaticText3() const { return StaticText3_; }
    QGroupBox* GroupBox4() const { return GroupBox4_; }
    velmora::ItemListBox* lb_vars() const { return lb_vars_; }
    QPushButton* b_new() const { return b_new_; }
    QPushButton* b_edit() const { return b_edit_; }
    QPushButton* b_delete() const { return b_delete_; }
    velmora::ColumnListBox* lb_includes() const { return lb_includes_; }
    QLabel* StaticText5() const { return StaticText5_; }
    QPushButton* b_refresh() const { return b_refresh_; }
    QLabel* StaticText2() const { return StaticText2_; }
    QPushButton* b_preview() const { return b_preview_; }
    QPushButton* b_export() const { return b_export_; }
    QMenu* cm_items() const { return cm_items_; }
    QMenu* cm_path() const { return cm_path_; }
    QProgressBar* pb_processing() const { return pb_processing_; }

    // The item list of a page of ItemsTabPanel (0 classes ... 4 menus); nullptr otherwise.
    velmora::ItemListBox* ItemListOfPage(int page) const;

    // ---- control event handlers ----
    void ItemsTabPanel_Change();
    void lb_items_CellAction(velmora::ItemListBox* list, int row);    // any of the five item lists
    void lb_items_DragReorderRows(velmora::ItemListBox* list);
    void lb_items_MouseDown(velmora::ItemListBox* list, const QPoint& globalPos);  // a contextual click
    void gb_projectfile_DropObject(const QString& file);
    void gb_projectfile_MouseDown(const QPoint& globalPos);  // a contextual click
    void pop_template_Change();
    void cb_ignore_nodocs_Action();
    void ef_marker_TextChange();
    void lb_vars_DragReorderRows();
    void lb_vars_DoubleClick();
    void lb_vars_Change();
    void b_new_Action();
    void b_edit_Action();
    void b_delete_Action();
    void lb_includes_CellAction(int row);
    void b_refresh_Action();
    void b_preview_Action();
    void b_export_Action();
    void cm_items_Action(const QString& itemText);
    void cm_path_Action(const QString& itemText);

    // ---- menu handlers ----
    bool AllCheckAll();
    bool AllCheckDocumented();
    bool AllCheckNone();
    bool OptionsReloadRBProjectXMLFile();
    bool OptionsSelectRBProjectXMLFile();
    bool SpecificCheckAll();
    bool SpecificCheckDocumented();
    bool SpecificCheckNone();

    // Makes an existing file (not a folder) the project file and reloads it.
    virtual void SetProjectFile(const QString& file);
    // Adopts a loaded project and fills the five item lists from it.
    virtual void FinishLoadingProjectXMLData(std::shared_ptr<rbProject> project);

    // ---- read access for other parts and tests ----
    const PartsControl* GetPartsControl() const { return pc.get(); }
    const std::shared_ptr<rbProject>& GetProject() const { return rbps; }
    const QString& GetProjectFile() const { return rbXMLProjectFile; }
    const velmora::UserVariables& GetVars() const { return vars; }

protected:
    void EnableMenuItems() override;
    void Open() override;
    void BuildFromFileContents(const std::string& text) override;
    std::string CreateFileContents() override;

    void AddMenuHandlers();

    // ---- document file ----
    void AdjustClassesFromXML(pugi::xml_node root);
    void AdjustIncludesFromXML(pugi::xml_node root);
    void AdjustInterfacesFromXML(pugi::xml_node root);
    void AdjustMenusFromXML(pugi::xml_node root);
    void AdjustModulesFromXML(pugi::xml_node root);
    void AdjustWindowsFromXML(pugi::xml_node root);
    void BuildFromXML(pugi::xml_document& document);
    std::string CreateXML();
    void GetVarsFromXML(pugi::xml_node root, const tolv_Version* version);
    static bool GetXMLBoolean(const char* name, pugi::xml_node node);
    static std::string GetXMLString(const char* name, pugi::xml_node node);
    static std::string HexToString(const std::string& hex, bool* ok = nullptr);
    // The list writers append their list element, indented, to the root and answer it.
    pugi::xml_node MakeClassesXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeIncludesXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeInterfacesXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeMenusXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeModulesXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeVarsXML(pugi::xml_document& doc, pugi::xml_node root);
    pugi::xml_node MakeWindowsXML(pugi::xml_document& doc, pugi::xml_node root);
    // A leaf element holding one text node, appended, indented, to parent.
    static pugi::xml_node MakeXMLBoolean(pugi::xml_document& doc, pugi::xml_node parent, const char* name,
                                         bool value);
    static pugi::xml_node MakeXMLString(pugi::xml_document& doc, pugi::xml_node parent, const char* name,
                                        const std::string& value);
    static std::string StringToHex(const std::string& bytes);

    // ---- project loading and the selection snapshot ----
    virtual void AdjustClassesFromPC();
    virtual void AdjustInterfacesFromPC();
    virtual void AdjustMenusFromPC();
    virtual void AdjustModulesFromPC();
    virtual void AdjustToMatchPC();
    virtual void AdjustWindowsFromPC();
    virtual void ClearRBProjectData();
    virtual void DoReloadRBProjectXMLFile();
    virtual void DoSelectRBProjectXMLFile();
    // Loads rbXMLProjectFile; false, after telling the user why, when it cannot be used.
    virtual bool LoadProjectXMLData();
    // After a load: puts the snapshot's order and ticks back on the lists, or
    // the document's order lists held while no project was loaded (and holds
    // them no longer).
    void RestoreAfterLoad();
    virtual bool SelectRBProjectXMLFile();
    virtual void UpdatePC();

    // ---- templates and output ----
    virtual std::string BuildHTML();
    virtual void FindAndSetTemplatePopup(const std::string& name);
    virtual void RefreshTemplatesPopup();

    // ---- check commands ----
    virtual void DoCheckAll(velmora::ItemListBox* list);
    virtual void DoCheckDocumentedClasses();
    virtual void DoCheckDocumentedInterfaces();
    virtual void DoCheckDocumentedMenus();
    virtual void DoCheckDocumentedModules();
    virtual void DoCheckDocumentedWindows();
    virtual void DoCheckNone(velmora::ItemListBox* list);
    virtual void DoSpecificCheckAll();
    virtual void DoSpecificCheckDocumented();
    virtual void DoSpecificCheckNone();
    virtual void UpdateSpecificMenu();

    // ---- user variables ----
    virtual void EditSelectedVar();
    virtual void GetOtherVarNames(const std::string& name, std::vector<std::string>& names);

    // ---- fields ----
    std::unique_ptr<PartsControl> pc;
    std::shared_ptr<rbProject> rbps;
    QString rbXMLProjectFile;  // absolute path; "" while the document has none
    // The project path and location record as the opened document stored
    // them; written back unchanged while the window holds no project file.
    std::string storedProjectPath;
    std::string storedProjectLocation;
    // The order lists of the opened document while no project is loaded:
    // written back as they are by a save, put on the rows by the next load.
    std::map<velmora::ItemListBox*, std::vector<PartStatus>> heldEntries;
    velmora::UserVariables vars;

private:
    void BuildControls();
    QWidget* BuildProjectTab();
    QWidget* BuildTemplateTab();
    QWidget* BuildBottomRow();
    void ConnectHandlers();
    // Runs a document reader step; on an error shows the message and goes on.
    template <typename Step>
    void ReadStep(const char* failureMessage, Step step);
    void AdjustListFromXML(velmora::ItemListBox* list, pugi::xml_node root, const char* path,
                           const char* failureMessage);
    pugi::xml_node MakeListXML(pugi::xml_document& doc, pugi::xml_node root, velmora::ItemListBox* list,
                               const char* listName, const char* entryName);
    void RejectDocument();
    // Reads a project file into a new model and fills the lists from it; when
    // the file cannot be used, runs failed and tells the user which and why,
    // and changes nothing else.
    bool LoadProjectFrom(const QString& file, const std::function<void()>& failed);
    // Loads a file that the user chose and makes it the project file; one that
    // cannot be used is reported and leaves the window as it was.
    bool LoadChosenProjectFile(const QString& file);
    // A message about the document being opened: the sentence, the document's
    // file, and the reason when there is one.
    std::string AboutDocument(const char* sentence, const std::string& reason = {}) const;

    QString documentBeingRead;  // the file being opened, for messages
    // The marker as the document held it, kept while ef_marker shows it unchanged.
    velmora::ShownBytes markerBytes;
    // The special marker's bytes: those read from the document until the
    // field is changed, then the field's text.
    std::string SpecialMarker() const;

    QTabWidget* MainTabPanel_ = nullptr;
    QTabWidget* ItemsTabPanel_ = nullptr;
    velmora::ItemListBox* lb_classes_ = nullptr;
    velmora::ItemListBox* lb_interfaces_ = nullptr;
    velmora::ItemListBox* lb_modules_ = nullptr;
    velmora::ItemListBox* lb_windows_ = nullptr;
    velmora::ItemListBox* lb_menus_ = nullptr;
    QLabel* st_path_ = nullptr;
    velmora::DropGroupBox* gb_projectfile_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QComboBox* pop_template_ = nullptr;
    QCheckBox* cb_ignore_nodocs_ = nullptr;
    QLineEdit* ef_marker_ = nullptr;
    QLabel* StaticText3_ = nullptr;
    QGroupBox* GroupBox4_ = nullptr;
    velmora::ItemListBox* lb_vars_ = nullptr;
    QPushButton* b_new_ = nullptr;
    QPushButton* b_edit_ = nullptr;
    QPushButton* b_delete_ = nullptr;
    velmora::ColumnListBox* lb_includes_ = nullptr;
    QLabel* StaticText5_ = nullptr;
    QPushButton* b_refresh_ = nullptr;
    QLabel* StaticText2_ = nullptr;
    QPushButton* b_preview_ = nullptr;
    QPushButton* b_export_ = nullptr;
    QMenu* cm_items_ = nullptr;
    QMenu* cm_path_ = nullptr;
    QProgressBar* pb_processing_ = nullptr;
};
