// The loaded project: its classes, interfaces, menus, modules and windows,
// each kind in a map from name to element, in document order.
#pragma once

#include "model/Messages.h"
#include "model/ModelErrors.h"
#include "model/NamedMap.h"
#include "model/rbClass.h"
#include "model/rbInterface.h"
#include "model/rbWindow.h"

#include <memory>
#include <string>

class rbProject {
public:
    // Reads the project file. marker: the special marker as typed; its blanks are
    // removed and an empty result is the default marker. progress may be null.
    // Shows "Not a valid RB XML Project File." and the reading-failure messages
    // through velmora::MsgBox. Throws velmora::ProjectLoadError for a file that
    // cannot be read or is not well-formed XML (the progress bar is hidden first).
    rbProject(const std::string& path, const std::string& marker, velmora::ProgressSink* progress);
    virtual ~rbProject();
    rbProject(const rbProject&) = delete;
    rbProject& operator=(const rbProject&) = delete;

    // Whether the file's root element is RBProject (otherwise nothing was read
    // and "Not a valid RB XML Project File." was shown).
    bool HasProjectRoot() const { return projectRoot; }

    // Number of elements of a kind; with true only those with documentation.
    virtual int CountClasses(bool docsOnly) const;
    virtual int CountInterfaces(bool docsOnly) const;
    virtual int CountMenus(bool docsOnly) const;
    virtual int CountModules(bool docsOnly) const;
    virtual int CountWindows(bool docsOnly) const;

    // Whether the named element has documentation; false when none is held.
    virtual bool DoesClassHaveDocs(const std::string& name) const;
    virtual bool DoesInterfaceHaveDocs(const std::string& name) const;
    virtual bool DoesMenuHaveDocs(const std::string& name) const;
    virtual bool DoesModuleHaveDocs(const std::string& name) const;
    virtual bool DoesWindowHaveDocs(const std::string& name) const;

    // Elements by 1-based position (nullptr outside) and by name (nullptr when
    // not held); names by position ("" outside).
    virtual std::shared_ptr<rbClass> GetClass(int pos) const;
    virtual std::shared_ptr<rbClass> GetClass(const std::string& name) const;
    virtual std::string GetClassName(int pos) const;
    virtual std::shared_ptr<rbInterface> GetInterface(int pos) const;
    virtual std::shared_ptr<rbInterface> GetInterface(const std::string& name) const;
    virtual std::string GetInterfaceName(int pos) const;
    virtual std::shared_ptr<rbMenu> GetMenu(int pos) const;
    virtual std::shared_ptr<rbMenu> GetMenu(const std::string& name) const;
    virtual std::string GetMenuName(int pos) const;
    virtual std::shared_ptr<rbModule> GetModule(int pos) const;
    virtual std::shared_ptr<rbModule> GetModule(const std::string& name) const;
    virtual std::string GetModuleName(int pos) const;
    virtual std::shared_ptr<rbWindow> GetWindow(int pos) const;
    virtual std::shared_ptr<rbWindow> GetWindow(const std::string& name) const;
    virtual std::string GetWindowName(int pos) const;

    // How project files are parsed: comments, processing instructions and an
    // element's only text of blanks are kept.
    static constexpr unsigned kParseOptions =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

    // The marker as the reader prepares it: blanks removed, default when empty.
    static std::string PrepareMarker(const std::string& typed);

protected:
    // An empty project; a subclass then reads with Constructor.
    rbProject();
    // Reads the file into the (empty) maps; see the public constructor.
    void Constructor(const std::string& path, const std::string& marker, velmora::ProgressSink* progress);

    // New, unread elements of each kind; the reader calls their Constructor.
    virtual std::shared_ptr<rbClass> NewClass() const;
    virtual std::shared_ptr<rbInterface> NewInterface() const;
    virtual std::shared_ptr<rbMenu> NewMenu() const;
    virtual std::shared_ptr<rbModule> NewModule() const;
    virtual std::shared_ptr<rbWindow> NewWindow() const;

    // Reads one child of the root by its type attribute into its kind's map.
    virtual void ReadItem(pugi::xml_node item, const std::string& marker);
    // Reads a new element and stores it under its name.
    template <class T>
    static void Store(velmora::NamedMap<T>& map, std::shared_ptr<T> element, pugi::xml_node item,
                      const std::string& marker);

    template <class T>
    static int CountElementsWithDocs(const velmora::NamedMap<T>& map, bool docsOnly);

    bool projectRoot = false;
    velmora::NamedMap<rbClass> classes;
    velmora::NamedMap<rbInterface> interfaces;
    velmora::NamedMap<rbMenu> menus;
    velmora::NamedMap<rbModule> modules;
    velmora::NamedMap<rbWindow> windows;
};
