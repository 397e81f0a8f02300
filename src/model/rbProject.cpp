/*
 * Loads a project file into one map of elements per kind. Constructor reads the file, parses it
 * with kParseOptions, finds the RBProject root and passes each element child to ReadItem. ReadItem
 * picks the kind from the type attribute and lets Store build, read and file the element under its
 * name; the New* factories let a subclass supply its own element types. A file that cannot be read
 * or parsed throws ProjectLoadError, and a missing root shows a message and leaves the maps empty.
 * When a progress bar is given it is hidden on every exit, and the Count, Get and Does*HaveDocs
 * accessors delegate to the maps.
 */
#include "model/rbProject.h"

#include "model/Globals.h"
#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/TextEncoding.h"
#include "model/WholeFiles.h"
#include "model/tolv_XML.h"


namespace text = velmora::text;

namespace {

// Hides the progress bar on every way out of the reader.
class HideOnExit {
public:
    // Built before anything can throw. Its destructor hides the bar on a normal return, on the
    // early return for a missing root, and when a ProjectLoadError leaves the constructor.
    explicit HideOnExit(velmora::ProgressSink* progress) : progress_(progress) {}
    ~HideOnExit() {
        if (progress_) progress_->SetVisible(false);
    }
    HideOnExit(const HideOnExit&) = delete;
    HideOnExit& operator=(const HideOnExit&) = delete;

private:
    velmora::ProgressSink* progress_;
};

// A null sink is allowed and makes this a no-op.
void Show(velmora::ProgressSink* progress, int value) {
    if (!progress) return;
    progress->SetValue(value);
    progress->Refresh();
}

}  // namespace

rbProject::rbProject() = default;

rbProject::rbProject(const std::string& path, const std::string& marker, velmora::ProgressSink* progress) {
    Constructor(path, marker, progress);
}

rbProject::~rbProject() = default;

// Example: " V E L M " becomes "VELM". A marker made only of spaces becomes
// gTOLV_VELM_Marker_Default.
std::string rbProject::PrepareMarker(const std::string& typed) {
    std::string marker = text::RemoveAll(typed, ' ');
    return marker.empty() ? gTOLV_VELM_Marker_Default : marker;
}

void rbProject::Constructor(const std::string& path, const std::string& typedMarker, velmora::ProgressSink* progress) {
    const std::string marker = PrepareMarker(typedMarker);
    if (progress) {
        // The child count is unknown until the XML is parsed, so the maximum is 0 here and is set
        // at 284.
        progress->SetMaximum(0);
        progress->SetValue(0);
        progress->SetVisible(true);
        progress->Refresh();
    }
    HideOnExit hide(progress);

    // Only a regular file is read: a folder or a device would be read without
    // end, and a pipe would hold the program.
    std::string bytes;
    std::string reason;
    if (!velmora::ReadRegularFile(path, &bytes, &reason))
        throw velmora::ProjectLoadError("Not a readable file: " + path + " (" + reason + ")");
    pugi::xml_document doc;
    pugi::xml_parse_result parsed;
    try {
        // A TextEncodingError from loading is rethrown as ProjectLoadError, so callers catch one
        // error type for every file failure.
        parsed = tolv_XML::LoadXml(doc, bytes, kParseOptions);
    } catch (const velmora::TextEncodingError& e) {
        throw velmora::ProjectLoadError(e.what());
    }
    if (!parsed) {
        std::string what = parsed.description();
        // The offset is added for every status except out of memory, e.g. "... at offset 120".
        if (parsed.status != pugi::status_out_of_memory) what += " at offset " + text::Str(parsed.offset);
        throw velmora::ProjectLoadError(what);
    }

    pugi::xml_node root = tolv_XML::FirstMatch(doc, "RBProject");
    if (!root) {
        velmora::MsgBox("Not a valid RB XML Project File.");
        // projectRoot stays false and every map stays empty; HasProjectRoot reports this.
        return;
    }
    projectRoot = true;

    int n = 0;
    // Counts every child node, comments and processing instructions included, because the loop
    // below advances the bar for each of them too.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) ++n;
    if (progress) {
        progress->SetMaximum(n);
        progress->SetValue(0);
    }

    try {
        int position = 0;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling(), ++position) {
            // Only element children are read; other nodes just move the bar. With 3 children the
            // bar shows 0, 1 and 2, then 3 after the loop.
            if (child.type() == pugi::node_element) ReadItem(child, marker);
            Show(progress, position);
        }
        Show(progress, n);
    } catch (const velmora::NilObjectError&) {
        velmora::MsgBox(velmora::NoeMessage("0.1"));
    }
}

void rbProject::ReadItem(pugi::xml_node item, const std::string& marker) {
    const std::string type = item.attribute("type").value();
    // A Module with IsClass "1" is a class, or an interface when IsInterface is also "1". Without
    // IsClass "1" it is a module. Types other than Module, Window and Menu are skipped.
    if (text::Equals(type, "Module")) {
        if (!text::Equals(tolv_XML::ExtractTextFromFirstMatch(item, "IsClass"), "1")) {
            Store(modules, NewModule(), item, marker);
        } else if (!text::Equals(tolv_XML::ExtractTextFromFirstMatch(item, "IsInterface"), "1")) {
            Store(classes, NewClass(), item, marker);
        } else {
            Store(interfaces, NewInterface(), item, marker);
        }
    } else if (text::Equals(type, "Window")) {
        Store(windows, NewWindow(), item, marker);
    } else if (text::Equals(type, "Menu")) {
        Store(menus, NewMenu(), item, marker);
    }
}

template <class T>
void rbProject::Store(velmora::NamedMap<T>& map, std::shared_ptr<T> element, pugi::xml_node item,
                      const std::string& marker) {
    // A factory override that returns null ends the whole read through the catch in Constructor.
    if (!element) throw velmora::NilObjectError("no element object");
    element->Constructor(item, marker);
    // The key is taken after reading, since the name comes from the element's own text.
    const std::string key = element->GetName();
    map.Set(key, std::move(element));
}

template <class T>
int rbProject::CountElementsWithDocs(const velmora::NamedMap<T>& map, bool docsOnly) {
    // Positions run 1..Count, the way NamedMap::At is indexed here.
    if (!docsOnly) return map.Count();
    int n = 0;
    for (int i = 1; i <= map.Count(); ++i) {
        if (map.At(i)->HasDocs()) ++n;
    }
    return n;
}

// Each factory gives the base type. A subclass overrides one to have ReadItem store its own
// derived element.
std::shared_ptr<rbClass> rbProject::NewClass() const { return std::make_shared<rbClass>(); }
std::shared_ptr<rbInterface> rbProject::NewInterface() const { return std::make_shared<rbInterface>(); }
std::shared_ptr<rbMenu> rbProject::NewMenu() const { return std::make_shared<rbMenu>(); }
std::shared_ptr<rbModule> rbProject::NewModule() const { return std::make_shared<rbModule>(); }
std::shared_ptr<rbWindow> rbProject::NewWindow() const { return std::make_shared<rbWindow>(); }

int rbProject::CountClasses(bool docsOnly) const { return CountElementsWithDocs(classes, docsOnly); }
int rbProject::CountInterfaces(bool docsOnly) const { return CountElementsWithDocs(interfaces, docsOnly); }
int rbProject::CountMenus(bool docsOnly) const { return CountElementsWithDocs(menus, docsOnly); }
int rbProject::CountModules(bool docsOnly) const { return CountElementsWithDocs(modules, docsOnly); }
int rbProject::CountWindows(bool docsOnly) const { return CountElementsWithDocs(windows, docsOnly); }

namespace {

// A missing element counts as undocumented, so a lookup by an unknown name gives false.
template <class Element>
bool HasDocs(const std::shared_ptr<Element>& element) {
    return element && element->HasDocs();
}

template <class Element>
std::string NameOf(const std::shared_ptr<Element>& element) {
    // Gives an empty name for a position outside the map.
    return element ? element->GetName() : std::string();
}

}  // namespace

bool rbProject::DoesClassHaveDocs(const std::string& name) const { return HasDocs(GetClass(name)); }
bool rbProject::DoesInterfaceHaveDocs(const std::string& name) const { return HasDocs(GetInterface(name)); }
bool rbProject::DoesMenuHaveDocs(const std::string& name) const { return HasDocs(GetMenu(name)); }
bool rbProject::DoesModuleHaveDocs(const std::string& name) const { return HasDocs(GetModule(name)); }
bool rbProject::DoesWindowHaveDocs(const std::string& name) const { return HasDocs(GetWindow(name)); }

std::shared_ptr<rbClass> rbProject::GetClass(int pos) const { return classes.At(pos); }
std::shared_ptr<rbClass> rbProject::GetClass(const std::string& name) const { return classes.Get(name); }
std::string rbProject::GetClassName(int pos) const { return NameOf(GetClass(pos)); }
std::shared_ptr<rbInterface> rbProject::GetInterface(int pos) const { return interfaces.At(pos); }
std::shared_ptr<rbInterface> rbProject::GetInterface(const std::string& name) const { return interfaces.Get(name); }
std::string rbProject::GetInterfaceName(int pos) const { return NameOf(GetInterface(pos)); }
std::shared_ptr<rbMenu> rbProject::GetMenu(int pos) const { return menus.At(pos); }
std::shared_ptr<rbMenu> rbProject::GetMenu(const std::string& name) const { return menus.Get(name); }
std::string rbProject::GetMenuName(int pos) const { return NameOf(GetMenu(pos)); }
std::shared_ptr<rbModule> rbProject::GetModule(int pos) const { return modules.At(pos); }
std::shared_ptr<rbModule> rbProject::GetModule(const std::string& name) const { return modules.Get(name); }
std::string rbProject::GetModuleName(int pos) const { return NameOf(GetModule(pos)); }
std::shared_ptr<rbWindow> rbProject::GetWindow(int pos) const { return windows.At(pos); }
std::shared_ptr<rbWindow> rbProject::GetWindow(const std::string& name) const { return windows.Get(name); }
std::string rbProject::GetWindowName(int pos) const { return NameOf(GetWindow(pos)); }
