// The application's one menu bar: five menus built in code, shared by every
// document window (each window's QMenuBar shows the same QMenu objects).
// Every command is found by its item name (the QAction's objectName); choosing
// an item reports that name, and for the Window menu the member's index.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

class MacMenuBar : public QObject {
    Q_OBJECT
public:
    MacMenuBar();
    ~MacMenuBar() override;

    // The five menus in order: File, Edit, Options, Window, Help.
    const std::vector<QMenu*>& Menus() const { return menus_; }
    // Shows the five menus in a window's menu bar.
    void AttachTo(QMenuBar* bar) const;

    // An item (or a menu's title item) of that name anywhere in the bar, or nullptr.
    QAction* FindItem(const QString& name) const;
    // Every item, titles, separators and submenu items included, in menu order.
    std::vector<QAction*> AllItems() const;
    // The member of the Window menu's "WindowWindowItem" family with that index.
    QAction* WindowWindowItem(int index) const;
    int CountWindowWindowItems() const;
    // Appends a further member of the family (name "WindowWindowItem",
    // caption "WindowItem", automatic enabling on) at the end of the Window menu.
    QAction* AddWindowWindowItem();
    // Removes every item of the Window menu after its first.
    void RemoveWindowItemsAfterFirst();

    // The item properties that QAction has no field for.
    static bool AutoEnable(const QAction* item);
    static int Index(const QAction* item);

signals:
    // An item was chosen: its name, and its index within its family (0 otherwise).
    void itemChosen(const QString& name, int index);
    // A menu is about to be shown: the menus must be enabled afresh.
    void menusAboutToShow();

protected:
    void FileMenu();
    void EditMenu();
    void OptionsMenu();
    void WindowMenu();
    void HelpMenu();

private:
    QMenu* AddMenu(const char* name, const char* caption, bool autoEnable);
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut, bool autoEnable);
    QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption);
    void Watch(QMenu* menu);
    void Connect(QAction* item);

    std::vector<QMenu*> menus_;
    std::vector<std::unique_ptr<QMenu>> owned_;
};

// Item accessors: each finds its item by name in the application's menu bar;
// nullptr while no application object exists.
namespace velmora::menus {
QAction* FileNew();
QAction* FileOpen();
QAction* FileClose();
QAction* FileSave();
QAction* FileSaveAs();
QAction* EditPreferences();
QAction* OptionsSelectRBProjectXMLFile();
QAction* OptionsReloadRBProjectXMLFile();
QAction* OptionsShowTemplatesFolder();
QAction* OptionsAll();
QAction* OptionsSpecific();
QMenu* WindowMenu();
QAction* WindowWindowItem(int index);
}  // namespace velmora::menus
