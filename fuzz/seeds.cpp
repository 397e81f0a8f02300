// Writes the seed corpora of the fuzz targets from the project's own
// fixtures: the test fixture project and the synthetic projects, the
// standard template, property lists made by the writer and the reader's test
// cases, and documents in the layout the main window writes.
//
//   velmora_fuzz_seeds OUTPUT_FOLDER
//
// makes OUTPUT_FOLDER/{project,template,plist,document}/ and fills them.
#include "fuzz_support.h"

#include "plist/PropertyList.h"
#include "support/synthetic_project.h"
#include "template/render_fixture.h"
#include "template/tools/SelectEverything.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void WriteSeeds(const fs::path& folder, const std::vector<std::string>& seeds) {
    // The folder is cleared first, so an earlier run's extra seeds do not linger beside fewer new
    // ones.
    fs::remove_all(folder);  // seeds of an earlier build go
    fs::create_directories(folder);
    int n = 0;
    for (const auto& seed : seeds) {
        char name[32];
        // n is incremented before formatting, so names run seed-001, seed-002 and so on; the zero
        // padding keeps them in order up to 999, after which the number only grows wider.
        std::snprintf(name, sizeof name, "seed-%03d", ++n);
        // Binary mode writes each seed byte for byte, so non-ASCII bytes and line ends reach the
        // corpus unchanged.
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << seed;
    }
}

std::vector<std::string> ProjectSeeds() {
    using velmora::testing::SyntheticProject;
    // Besides the fixture and two small synthetic projects, the corpus gets a project with no
    // blocks and one whose name holds a byte above 127 under an ISO-8859-1 declaration, so the
    // reader's encoding handling is reached.
    return {velmora::testing::FixtureProjectText(), SyntheticProject(1).Text(), SyntheticProject(2, "'*").Text(),
            "<?xml version=\"1.0\"?>\n<RBProject version=\"2009r5.1\"></RBProject>",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RBProject version=\"5.5\"><block type=\"Module\">"
            "<ObjName>Caf\xe9</ObjName><IsClass>1</IsClass></block></RBProject>"};
}

std::vector<std::string> TemplateSeeds() {
    const std::string standard = velmora::fuzz::ReadWholeFile(velmora::fuzz::StandardTemplatePath());
    // The whole standard template comes first, followed by its distinct directives and
    // hand-written parser cases.
    std::vector<std::string> seeds{standard};
    // Each directive of the standard template, once, gives a small piece.
    std::set<std::string> directives;
    // Each search resumes four bytes past the last "<!--", so the same opening is never found
    // twice; for "<!--A-->" at 0, end is 5 and the piece is the 8 bytes from 0.
    for (std::size_t at = standard.find("<!--"); at != std::string::npos; at = standard.find("<!--", at + 4)) {
        const std::size_t end = standard.find("-->", at);
        // An unclosed comment ends the scan; nothing after it becomes a piece.
        if (end == std::string::npos) break;
        directives.insert(standard.substr(at, end + 3 - at));
    }
    // The set drops duplicate directives and yields them in byte order, not in the order the
    // template uses them.
    seeds.insert(seeds.end(), directives.begin(), directives.end());
    // Cases of the parser's tests: fields after the third, unknown kinds, ends
    // that close nothing, nested blocks.
    for (const char* text : {"<!--VELM:VAR:Title:note-->", "<!--VELM:VAR:-->", "<!--VELM:FOO:bar-->",
                             "x<!--VELM:ENDLOOP:CLASSES-->y",
                             "<!--VELM:LOOP:CLASSES:all-->x<!--VELM:ENDLOOP:CLASSES-->",
                             "<!--VELM:IF:NOTE-->x<!--VELM:ENDIF:NOTE-->",
                             "<!--VELM:LOOP:CLASSES--><!--VELM:LOOP:METHODS--><!--VELM:LVAR:NAME-->"
                             "<!--VELM:LOOP:COMMENTLINES--><!--VELM:LVAR:COMMENTLINE--><!--VELM:ENDLOOP:COMMENTLINES-->"
                             "<!--VELM:ENDLOOP:METHODS--><!--VELM:ENDLOOP:CLASSES-->",
                             "<!--VELM:LOOP:MENUS--><!--VELM:LOOP:MENUITEMS--><!--VELM:LVAR:ITEMTEXTNOAMP-->"
                             "<!--VELM:LOOP:MENUITEMS--><!--VELM:LVAR:ITEMHELP--><!--VELM:ENDLOOP:MENUITEMS-->"
                             "<!--VELM:ENDLOOP:MENUITEMS--><!--VELM:ENDLOOP:MENUS-->"})
        seeds.emplace_back(text);
    return seeds;
}

std::vector<std::string> PlistSeeds() {
    // One value of every kind, nested containers among them, as the writer lays them out.
    auto array = std::make_shared<tolv_ArrayProperty>();
    for (const char* item : {"x", "", " y "}) array->Append(item);
    array->Append(PropertyPtr(std::make_shared<tolv_DictProperty>()));
    auto dict = std::make_shared<tolv_DictProperty>();
    dict->Add("inner", "y");
    // The nested array puts the list three levels deep: root, dict, array.
    dict->Add("nested", PropertyPtr(array));
    const std::pair<const char*, PropertyPtr> values[] = {
        {"yes", std::make_shared<tolv_BooleanProperty>(true)},
        {"count", std::make_shared<tolv_IntegerProperty>(-7)},
        {"ratio", std::make_shared<tolv_RealProperty>(0.1)},
        {"text", std::make_shared<tolv_StringProperty>("a & <b> \xc3\xa9")},
        {"when", std::make_shared<tolv_DateProperty>(std::make_shared<velmora::plist::Date>(2009, 1, 3, 4, 5, 6))},
        {"bytes", std::make_shared<tolv_DataProperty>(std::string(70, 'x'), false)},
        {"dict", dict},
        {"includeTemplateComments", std::make_shared<tolv_BooleanProperty>(false)},
    };
    tolv_PropertyList list;
    // Keys are added in array order, and the round trip compares entries in order, so this seed
    // carries that order through.
    for (const auto& [key, value] : values) list.Add(key, value);

    const std::string body = "<key>a</key><true/>";
    // The first two seeds come from the writer; the rest are hand-written texts with comments
    // inside values, a DOCTYPE, upper-case tag names, out-of-range and fractional integers, CDATA,
    // an unparsable date, base64 split by whitespace, nested dictionaries, and an array holding an
    // unknown element and a key.
    return {
        list.GetXMLString(),
        tolv_PropertyList().GetXMLString(),
        "<plist version=\"1.0\"><dict><key>a</key><string>x<!--c--></string><string>y</string></dict></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"http://example.invalid/x.dtd\"><!--c--><plist "
        "version=\"1.0\"><dict>" + body + "</dict></plist>",
        "<PLIST version=\"1.0\"><Dict><KEY>a</KEY><TRUE/></Dict></PLIST>",
        "<plist version=\"1.0\"><dict><key>i</key><integer>12.7</integer><key>j</key><integer>99999999999</integer>"
        "<key>r</key><real>-2.5e3</real><key>c</key><string><![CDATA[a<b]]></string></dict></plist>",
        "<plist version=\"1.0\"><dict><key>dt</key><date>2008-03-01T14:05:09Z</date><key>bad</key><date>soon</date>"
        "<key>b64</key><data>\n\tQU\n\tJD\n</data></dict></plist>",
        "<plist version=\"1.0\"><dict><key>d</key><dict><key>n</key><dict><key>m</key><false/></dict></dict>"
        "<key>a</key><array><foo/><string>x</string><!--c--><key>k</key><integer>3</integer></array></dict></plist>",
    };
}

// Lays a document out as the main window writes it. The project path is relative and names
// kDocumentProject, where the document fuzzer writes the fixture project; the callers vary only
// the version attributes, location record, user variables and class rows.
std::string DocumentText(const std::string& version, const std::string& location, const std::string& vars,
                         const std::string& classes) {
    std::string text = "<?xml version=\"1.0\"?>\n<VelmoraData " + version +
                       ">\n"
                       "\t<SpecialMarker>']</SpecialMarker>\n"
                       "\t<RBXMLProjectPath>" +
                       velmora::fuzz::kDocumentProject +
                       "</RBXMLProjectPath>\n"
                       "\t<RBXMLProjectLocation>" +
                       location +
                       "</RBXMLProjectLocation>\n"
                       "\t<Template>Standard.html</Template>\n"
                       "\t<IgnoreUndocumented>0</IgnoreUndocumented>\n"
                       "\t<UserVars>\n" +
                       vars + "\t</UserVars>\n\t<ClassOrder>\n" + classes +
                       "\t</ClassOrder>\n"
                       "\t<InterfaceOrder>\n\t\t<Interface>\n\t\t\t<Name>IShape</Name>\n\t\t\t<Checked>1</Checked>\n"
                       "\t\t</Interface>\n\t</InterfaceOrder>\n"
                       "\t<MenuOrder>\n\t\t<Menu>\n\t\t\t<Name>MainMenu</Name>\n\t\t\t<Checked>0</Checked>\n"
                       "\t\t</Menu>\n\t</MenuOrder>\n"
                       "\t<ModuleOrder>\n\t\t<Module>\n\t\t\t<Name>Util</Name>\n\t\t\t<Checked>1</Checked>\n"
                       "\t\t</Module>\n\t</ModuleOrder>\n"
                       "\t<WindowOrder>\n\t\t<Window>\n\t\t\t<Name>MainWin</Name>\n\t\t\t<Checked>1</Checked>\n"
                       "\t\t</Window>\n\t</WindowOrder>\n"
                       "\t<IncludesOrder>\n";
    // Include rows come from AllIncludeRows, with cell 0 as the name and cell 1 as the access
    // scope, so the seed lists every include row that call returns, each ticked.
    const velmora::RowList includes = velmora::AllIncludeRows();
    for (int row = 0; row < includes.RowCount(); ++row)
        text += "\t\t<Include>\n\t\t\t<Name>" + includes.CellText(row, 0) + "</Name>\n\t\t\t<AccessScope>" +
                includes.CellText(row, 1) + "</AccessScope>\n\t\t\t<Checked>1</Checked>\n\t\t</Include>\n";
    return text + "\t</IncludesOrder>\n</VelmoraData>";
}

std::vector<std::string> DocumentSeeds() {
    std::string vars;
    for (const char* v : {"Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom"})
        vars += std::string("\t\t<Var>\n\t\t\t<Name>") + v + "</Name>\n\t\t\t<Value>&lt;b&gt;" + v +
                "</Value>\n\t\t</Var>\n";
    std::string classes;
    // The classes are listed out of alphabetical order, so restoring the saved order is not the
    // same as sorting.
    for (const char* c : {"Gamma", "Alpha", "Beta"})
        classes += std::string("\t\t<Class>\n\t\t\t<Name>") + c + "</Name>\n\t\t\t<Checked>1</Checked>\n\t\t</Class>\n";
    const std::string current = "vMajor=\"2\" vMinor=\"0\" vBug=\"0\" vStage=\"3\" vNonRelease=\"0\"";
    // Each byte of "project.xml" becomes hex separated by blanks; it starts "70 72" for 'p' and
    // 'r'.
    const std::string location = velmora::fuzz::HexOf(velmora::fuzz::kDocumentProject);
    // Five seeds: current version with location and classes; current with an empty location and no
    // classes; version 1.1.2; major version 9 with no user variables; and a text whose
    // SpecialMarker element is never closed.
    return {
        DocumentText(current, location, vars, classes),
        DocumentText(current, "", vars, ""),
        DocumentText("vMajor=\"1\" vMinor=\"1\" vBug=\"2\" vStage=\"3\" vNonRelease=\"0\"", location, vars, classes),
        DocumentText("vMajor=\"9\" vMinor=\"0\" vBug=\"0\" vStage=\"3\" vNonRelease=\"0\"", location, "", classes),
        "<VelmoraData><SpecialMarker>x</VelmoraData>",
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is required; otherwise usage goes to standard error and the exit code
    // is 2.
    if (argc != 2) {
        std::cerr << "usage: velmora_fuzz_seeds OUTPUT_FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    // WriteSeeds clears only its own subfolder, so other contents of OUTPUT_FOLDER stay.
    WriteSeeds(out / "project", ProjectSeeds());
    WriteSeeds(out / "template", TemplateSeeds());
    WriteSeeds(out / "plist", PlistSeeds());
    WriteSeeds(out / "document", DocumentSeeds());
    return 0;
}
