// The document file: an XML text with the root "VelmoraData" that keeps the
// special marker, where the project file is, the template, the ignore option,
// the user variables, the order and ticks of the five item lists and the
// ticks of the include list.
#include "mainwindow/win_main.h"

#include "app/App.h"
#include "app/tolv_Dialog.h"
#include "app/tolv_Version.h"
#include "mainwindow/RowOrder.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/ModelErrors.h"
#include "model/Text.h"
#include "model/TextEncoding.h"
#include "model/WholeFiles.h"
#include "model/XmlText.h"
#include "model/tolv_XML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

// The lower-case message is shown when the user variables, classes, interfaces, modules or
// includes fail to read; the capitalised one is shown for a text that does not parse, a missing
// root, any other error in BuildFromXML, and the menus and windows lists.
constexpr const char* kBadContents = "Bad saved Velmora file contents.";
constexpr const char* kBadContentsCapital = "Bad Saved Velmora file contents.";

// A field whose bytes are not all characters that XML allows (control
// characters, bytes that are not UTF-8) holds them in the hex form of the
// location record and says so with this attribute; no field had an
// attribute before, so a field without it is read as it stands.
constexpr const char* kBytesForm = "form";
// MakeXMLString writes this value for the form attribute; GetXMLString decodes such a field, and
// falls back to its raw text when the hex does not decode.
constexpr const char* kHexForm = "hex";

// Every element named path's second step under every element named its first step.
template <typename Visit>
void ForEachEntry(pugi::xml_node root, const char* list, const char* entry, Visit visit) {
    // Every list element with the name is visited, not only the first, so the entries of a
    // repeated list element are joined in document order.
    for (pugi::xml_node l : root.children(list))
        for (pugi::xml_node e : l.children(entry)) visit(e);
}

// Collected into a vector so that a caller can walk the entries backwards, as
// AdjustIncludesFromXML does.
std::vector<pugi::xml_node> Entries(pugi::xml_node root, const char* list, const char* entry) {
    std::vector<pugi::xml_node> out;
    ForEachEntry(root, list, entry, [&out](pugi::xml_node e) { out.push_back(e); });
    return out;
}

QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---- text forms ----

std::string win_main::StringToHex(const std::string& bytes) {
    // Each byte becomes upper-case hex without a leading zero, with single spaces between; "A\n"
    // gives "41 A" and the empty string gives "". Four chars of buf hold "FF" and its terminator.
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) out += ' ';
        std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
        out += buf;
    }
    return out;
}

// The inverse of StringToHex. ok starts true, so an empty text is a successful empty result. Each
// space-separated field must have one or two hex digits, either case; an empty field, a longer one
// such as "041", or a non-hex character fails the whole text, answering "" with ok false. "41 A"
// gives the bytes 0x41 0x0A.
std::string win_main::HexToString(const std::string& hex, bool* ok) {
    if (ok) *ok = true;
    if (hex.empty()) return {};
    std::string out;
    for (const std::string& field : velmora::text::Split(hex, " ")) {
        unsigned value = 0;
        bool good = !field.empty() && field.size() <= 2;
        for (char c : field) {
            const int digit = (c >= '0' && c <= '9')   ? c - '0'
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                       : -1;
            if (digit < 0) good = false;
            // A bad digit adds 0 only so that the loop can finish; good is already false, and the
            // value is then thrown away.
            value = value * 16 + static_cast<unsigned>(digit < 0 ? 0 : digit);
        }
        if (!good) {
            if (ok) *ok = false;
            return {};
        }
        out += static_cast<char>(value);
    }
    return out;
}

// A missing element answers "", the same as an empty one. A hex-form field that decodes answers
// its bytes; one that does not decode answers the hex text as it stands.
std::string win_main::GetXMLString(const char* name, pugi::xml_node node) {
    const pugi::xml_node element = tolv_XML::FirstMatch(node, name);
    if (!element) return {};
    std::string text = tolv_XML::ExtractText(element);
    if (velmora::text::Equals(element.attribute(kBytesForm).value(), kHexForm)) {
        bool ok = false;
        std::string bytes = HexToString(text, &ok);
        if (ok) return bytes;
    }
    return text;
}

// Only the text "1" reads as true; a missing element, "0" or any other text reads as false.
bool win_main::GetXMLBoolean(const char* name, pugi::xml_node node) {
    return velmora::text::Equals(GetXMLString(name, node), "1");
}

pugi::xml_node win_main::MakeXMLString(pugi::xml_document& doc, pugi::xml_node parent, const char* name,
                                       const std::string& value) {
    // Entries sit one level below the list element, fields one below the entry.
    pugi::xml_node element = tolv_XML::AppendNiceChild(parent, doc, name, 0);
    // Text that XML can hold is written as it is; any other bytes get the form attribute and their
    // hex, which GetXMLString turns back into the same bytes.
    if (velmora::xml::IsXmlText(value)) {
        element.append_child(pugi::node_pcdata).set_value(value.c_str());
    } else {
        // Bytes that XML cannot hold as characters go as hex text.
        element.append_attribute(kBytesForm).set_value(kHexForm);
        element.append_child(pugi::node_pcdata).set_value(StringToHex(value).c_str());
    }
    return element;
}

pugi::xml_node win_main::MakeXMLBoolean(pugi::xml_document& doc, pugi::xml_node parent, const char* name,
                                        bool value) {
    // Booleans are stored as "1" or "0", the only forms that GetXMLBoolean tells apart.
    return MakeXMLString(doc, parent, name, value ? "1" : "0");
}

// ---- writer ----

std::string win_main::CreateFileContents() { return CreateXML(); }

std::string win_main::CreateXML() {
    using velmora::text::Str;
    pugi::xml_document doc;
    // A line end goes before the root element, ahead of any other node.
    doc.append_child(pugi::node_pcdata).set_value(tolv_XML::kLineEnd);
    pugi::xml_node root = doc.append_child("VelmoraData");
    // These version attributes are read back by BuildFromXML, which asks the user before opening a
    // file written by a newer version.
    root.append_attribute("vMajor").set_value(Str(App::kMajor).c_str());
    root.append_attribute("vMinor").set_value(Str(App::kMinor).c_str());
    root.append_attribute("vBug").set_value(Str(App::kBug).c_str());
    root.append_attribute("vStage").set_value(Str(App::kStage).c_str());
    root.append_attribute("vNonRelease").set_value(Str(App::kNonRelease).c_str());

    // SpecialMarker gives the bytes read from the document until the field is edited, so an
    // unchanged marker is written back byte for byte, even when the field could not show it.
    MakeXMLString(doc, root, "SpecialMarker", SpecialMarker());
    // On this platform a file's stored location record is its absolute path.
    // Without a project file, what the document stored goes back as it was.
    if (!rbXMLProjectFile.isEmpty()) {
        // The absolute path is written twice: as plain text, and in hex as the location record.
        // BuildFromXML finds the file only through the location record; the plain path is just
        // shown in st_path and compared with the file found.
        const std::string path = QFileInfo(rbXMLProjectFile).absoluteFilePath().toStdString();
        MakeXMLString(doc, root, "RBXMLProjectPath", path);
        MakeXMLString(doc, root, "RBXMLProjectLocation", StringToHex(path));
    } else {
        MakeXMLString(doc, root, "RBXMLProjectPath", storedProjectPath);
        MakeXMLString(doc, root, "RBXMLProjectLocation", storedProjectLocation);
    }
    // When no template is chosen, the Template element is written empty.
    MakeXMLString(doc, root, "Template", pop_template_->currentIndex() >= 0
                                             ? pop_template_->currentText().toStdString()
                                             : std::string());
    MakeXMLBoolean(doc, root, "IgnoreUndocumented", cb_ignore_nodocs_->isChecked());
    MakeVarsXML(doc, root);
    MakeClassesXML(doc, root);
    MakeInterfacesXML(doc, root);
    MakeMenusXML(doc, root);
    MakeModulesXML(doc, root);
    MakeWindowsXML(doc, root);
    MakeIncludesXML(doc, root);

    return velmora::xml::Serialize(doc);
}

// Variables are written in the row order of lb_vars, each value looked up by its name in vars.
pugi::xml_node win_main::MakeVarsXML(pugi::xml_document& doc, pugi::xml_node root) {
    pugi::xml_node list = tolv_XML::AppendNiceChild(root, doc, "UserVars", 0);
    for (int row = 0; row < lb_vars_->RowCount(); ++row) {
        const std::string name = lb_vars_->RowName(row);
        pugi::xml_node entry = tolv_XML::AppendNiceChild(list, doc, "Var", 0);
        MakeXMLString(doc, entry, "Name", name);
        MakeXMLString(doc, entry, "Value", vars.Value(name));
    }
    return list;
}

pugi::xml_node win_main::MakeListXML(pugi::xml_document& doc, pugi::xml_node root, velmora::ItemListBox* list,
                                     const char* listName, const char* entryName) {
    pugi::xml_node element = tolv_XML::AppendNiceChild(root, doc, listName, 0);
    auto addEntry = [&](const std::string& name, bool checked) {
        pugi::xml_node entry = tolv_XML::AppendNiceChild(element, doc, entryName, 0);
        MakeXMLString(doc, entry, "Name", name);
        MakeXMLBoolean(doc, entry, "Checked", checked);
    };
    // When a document was opened without a project, its held order lists are written back
    // unchanged, so saving before any load keeps every saved entry and tick.
    if (const auto held = heldEntries.find(list); held != heldEntries.end()) {
        for (const PartStatus& e : held->second) addEntry(e.GetName(), e.IsChecked());
    } else {
        for (int row = 0; row < list->RowCount(); ++row) addEntry(list->RowName(row), list->IsChecked(row));
    }
    return element;
}

pugi::xml_node win_main::MakeClassesXML(pugi::xml_document& doc, pugi::xml_node root) {
    return MakeListXML(doc, root, lb_classes_, "ClassOrder", "Class");
}
pugi::xml_node win_main::MakeInterfacesXML(pugi::xml_document& doc, pugi::xml_node root) {
    return MakeListXML(doc, root, lb_interfaces_, "InterfaceOrder", "Interface");
}
pugi::xml_node win_main::MakeMenusXML(pugi::xml_document& doc, pugi::xml_node root) {
    return MakeListXML(doc, root, lb_menus_, "MenuOrder", "Menu");
}
pugi::xml_node win_main::MakeModulesXML(pugi::xml_document& doc, pugi::xml_node root) {
    return MakeListXML(doc, root, lb_modules_, "ModuleOrder", "Module");
}
pugi::xml_node win_main::MakeWindowsXML(pugi::xml_document& doc, pugi::xml_node root) {
    return MakeListXML(doc, root, lb_windows_, "WindowOrder", "Window");
}

// An include is identified by its name and access scope columns; AdjustIncludesFromXML matches
// rows on both of them.
pugi::xml_node win_main::MakeIncludesXML(pugi::xml_document& doc, pugi::xml_node root) {
    pugi::xml_node list = tolv_XML::AppendNiceChild(root, doc, "IncludesOrder", 0);
    for (int row = 0; row < lb_includes_->RowCount(); ++row) {
        pugi::xml_node entry = tolv_XML::AppendNiceChild(list, doc, "Include", 0);
        MakeXMLString(doc, entry, "Name", lb_includes_->CellText(row, 0).toStdString());
        MakeXMLString(doc, entry, "AccessScope", lb_includes_->CellText(row, 1).toStdString());
        MakeXMLBoolean(doc, entry, "Checked", lb_includes_->IsChecked(row));
    }
    return list;
}

// ---- reader ----

void win_main::RejectDocument() {
    // dirty is cleared first, so the window closes as one without unsaved changes.
    dirty = false;
    close();
}

// The parts are the sentence, then the document's file name in the local 8-bit file-name encoding,
// then the reason. Each part after the first follows a line end and is left out when it is empty.
std::string win_main::AboutDocument(const char* sentence, const std::string& reason) const {
    std::string text = sentence;
    if (!documentBeingRead.isEmpty()) text += tolv_XML::kLineEnd + QFile::encodeName(documentBeingRead).toStdString();
    if (!reason.empty()) text += tolv_XML::kLineEnd + reason;
    return text;
}

void win_main::BuildFromFileContents(const std::string& text) {
    pugi::xml_document document;
    // A value made only of blanks or line ends is the user's text; the
    // indentation between elements is not.
    std::string problem;
    try {
        // parse_ws_pcdata_single keeps a text node made only of blanks when it is an element's
        // only child, so such a value survives. LoadXml answers "" on success; an encoding error
        // it throws is reported the same way as a parse problem.
        problem = tolv_XML::LoadXml(document, text, pugi::parse_default | pugi::parse_ws_pcdata_single);
    } catch (const velmora::TextEncodingError& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        velmora::MsgBox(AboutDocument(kBadContentsCapital, problem));
        RejectDocument();
        return;
    }
    BuildFromXML(document);
}

// Only std::exception is caught, and reading goes on afterwards, so one bad list does not stop the
// lists after it from being read.
template <typename Step>
void win_main::ReadStep(const char* failureMessage, Step step) {
    try {
        step();
    } catch (const std::exception&) {
        velmora::MsgBox(AboutDocument(failureMessage));
    }
}

// Any std::exception that escapes the unprotected steps rejects the whole document after telling
// the user.
void win_main::BuildFromXML(pugi::xml_document& document) {
    try {
        pugi::xml_node root = tolv_XML::FirstMatch(document, "VelmoraData");
        if (!root) throw std::runtime_error("no VelmoraData element");

        auto number = [&root](const char* name) { return velmora::text::Val(root.attribute(name).value()); };
        const tolv_Version version(number("vMajor"), number("vMinor"), number("vBug"), number("vStage"),
                                   number("vNonRelease"));
        // A result of -1 means the file's version is newer than the application's. The default
        // button 2 is Cancel, and any answer but "Open" closes the window.
        if (version.Compare(App::kMajor, App::kMinor, App::kBug, App::kStage, App::kNonRelease) == -1) {
            tolv_Dialog question(1,
                                 "File was created from a newer version of Velmora (" + version.GetAsString() +
                                     ")." + tolv_XML::kLineEnd + "Do you want to try and open it anyway?",
                                 "You risk losing data if you do so!");
            question.SetButtons("Open", "Cancel", "");
            question.SetDefaultButton(2);
            if (question.ShowModal() != "Open") {
                RejectDocument();
                return;
            }
        }

        // A missing or empty marker falls back to the default marker.
        std::string marker = GetXMLString("SpecialMarker", root);
        if (marker.empty()) marker = gTOLV_VELM_Marker_Default;
        ef_marker_->setText(FromUtf8(marker));
        // The bytes are kept together with the text the field shows, so SpecialMarker can tell an
        // untouched field from an edited one. Bytes that are not UTF-8 may not survive the
        // conversion to a QString.
        markerBytes.Keep(std::move(marker), ef_marker_->text());

        // The location record is the path in hex. It finds a file only when it decodes to a
        // non-empty path with no NUL byte; otherwise rbXMLProjectFile stays "".
        storedProjectLocation = GetXMLString("RBXMLProjectLocation", root);
        rbXMLProjectFile.clear();
        if (!storedProjectLocation.empty()) {
            bool ok = false;
            const std::string path = HexToString(storedProjectLocation, &ok);
            // A record that names no usable path, or a path where no regular
            // file is (links followed), finds no file; a folder is found and
            // then refused by the loader. A relative record is taken from the
            // application's folder.
            if (ok && !path.empty() && path.find('\0') == std::string::npos) {
                const QFileInfo found(QDir(velmora::ApplicationFolder()),
                                      QFile::decodeName(QByteArray::fromStdString(path)));
                if (found.isDir() || velmora::IsRegularFile(QFile::encodeName(found.absoluteFilePath()).toStdString()))
                    rbXMLProjectFile = found.absoluteFilePath();
            }
        }

        // The stored plain path is kept so that a save without a project file can write it back;
        // here it is only shown.
        storedProjectPath = GetXMLString("RBXMLProjectPath", root);
        st_path_->setText(FromUtf8(storedProjectPath));
        // A location that resolves to a file other than the shown path, for example after a
        // relative record was taken from the application's folder, earns a warning but is still
        // used.
        if (!rbXMLProjectFile.isEmpty() && st_path_->text() != rbXMLProjectFile)
            velmora::MsgBox("Path to RB XML Project File may have changed.");

        // A project that cannot be used is reported; the document stays open.
        LoadProjectXMLData();
        FindAndSetTemplatePopup(GetXMLString("Template", root));
        cb_ignore_nodocs_->setChecked(GetXMLBoolean("IgnoreUndocumented", root));
        // The file's version is passed so that values written by versions before 1.2 can have
        // their escaping undone.
        GetVarsFromXML(root, &version);
        // These steps come after LoadProjectXMLData: when a project loaded, rbps is set and the
        // saved order goes straight onto the rows; when none did, the entries are held for the
        // next load.
        AdjustClassesFromXML(root);
        AdjustInterfacesFromXML(root);
        AdjustMenusFromXML(root);
        AdjustModulesFromXML(root);
        AdjustWindowsFromXML(root);
        AdjustIncludesFromXML(root);
    } catch (const std::exception&) {
        velmora::MsgBox(AboutDocument(kBadContentsCapital));
        RejectDocument();
    }
}

void win_main::GetVarsFromXML(pugi::xml_node root, const tolv_Version* version) {
    ReadStep(kBadContents, [&] {
        // Only files from major version 1 with a minor version below 2 are treated this way; each
        // "&lt;" and "&gt;" in a value becomes "<" or ">", so "a &lt;b&gt;" reads as "a <b>".
        const bool oldEscaping = version && version->Major() == 1 && version->Minor() < 2;
        ForEachEntry(root, "UserVars", "Var", [&](pugi::xml_node entry) {
            const std::string name = GetXMLString("Name", entry);
            std::string value = GetXMLString("Value", entry);
            if (oldEscaping) {
                value = velmora::text::ReplaceAll(value, "&lt;", "<");
                value = velmora::text::ReplaceAll(value, "&gt;", ">");
            }
            // A name held twice keeps one row, with the later value.
            const bool known = vars.HasKey(name);
            vars.Set(name, value);
            if (!known) lb_vars_->AddRow(name);
        });
    });
}

void win_main::AdjustListFromXML(velmora::ItemListBox* list, pugi::xml_node root, const char* path,
                                 const char* failureMessage) {
    // "ClassOrder/Class" splits into "ClassOrder" and "Class". A path without a slash would use
    // its whole text for both names, because npos + 1 wraps to 0.
    const std::string p(path);
    const std::string listName = p.substr(0, p.find('/'));
    const std::string entryName = p.substr(p.find('/') + 1);
    ReadStep(failureMessage, [&] {
        std::vector<PartStatus> saved;
        // The entries stay in document order, each with its name and tick, for RestoreRowOrder or
        // for heldEntries.
        for (pugi::xml_node entry : Entries(root, listName.c_str(), entryName.c_str()))
            saved.emplace_back(GetXMLString("Name", entry), GetXMLBoolean("Checked", entry));
        // Without a project the entries wait for the next load.
        if (rbps)
            velmora::RestoreRowOrder(*list, saved);
        else
            heldEntries[list] = std::move(saved);
    });
}

void win_main::AdjustClassesFromXML(pugi::xml_node root) {
    AdjustListFromXML(lb_classes_, root, "ClassOrder/Class", kBadContents);
}
void win_main::AdjustInterfacesFromXML(pugi::xml_node root) {
    AdjustListFromXML(lb_interfaces_, root, "InterfaceOrder/Interface", kBadContents);
}
void win_main::AdjustMenusFromXML(pugi::xml_node root) {
    AdjustListFromXML(lb_menus_, root, "MenuOrder/Menu", kBadContentsCapital);
}
void win_main::AdjustModulesFromXML(pugi::xml_node root) {
    AdjustListFromXML(lb_modules_, root, "ModuleOrder/Module", kBadContents);
}
void win_main::AdjustWindowsFromXML(pugi::xml_node root) {
    AdjustListFromXML(lb_windows_, root, "WindowOrder/Window", kBadContentsCapital);
}

// Only rows that already exist are ticked or unticked; an entry with no matching name and scope is
// ignored, and a row that no entry names keeps its tick.
void win_main::AdjustIncludesFromXML(pugi::xml_node root) {
    ReadStep(kBadContents, [&] {
        const auto entries = Entries(root, "IncludesOrder", "Include");
        // The entries are walked from last to first and each one sets the first matching row, so
        // when a name and scope pair appears twice, the earlier entry is applied last and wins.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const QString name = FromUtf8(GetXMLString("Name", *it));
            const QString scope = FromUtf8(GetXMLString("AccessScope", *it));
            for (int row = 0; row < lb_includes_->RowCount(); ++row) {
                if (lb_includes_->CellText(row, 0) == name && lb_includes_->CellText(row, 1) == scope) {
                    lb_includes_->SetChecked(row, GetXMLBoolean("Checked", *it));
                    break;
                }
            }
        }
    });
}
