// Synthetic RB XML project files of a chosen size, for the benchmarks and for
// end-to-end tests that need notes, comment lines and nested menu items (the
// sample projects have few of them).
//
// A project of n classes holds:
//   - n classes "Class1" ... "Classn", each with three constants, four methods
//     with documentation comment lines, three properties, two events, one new
//     event, one menu handler, a class note and notes on its first method and
//     first property;
//   - one interface "Printable" with one method;
//   - max(1, n / 10) modules "Module1" ..., each with constants, methods and
//     properties of every access scope and a module note;
//   - one window "MainWindow" whose members sit in its form definition;
//   - one menu "MainMenu" with three menus and items nested three deep.
// Documentation comment lines and note titles use the marker given (the
// application's default "']" unless told otherwise). Everything is plain
// ASCII; the same arguments always give the same text.
#pragma once

#include <fstream>
#include <string>

namespace velmora::testing {

// Text builds the whole file by calling private writers that append to one shared string in file
// order: the project block, the classes, the interface, the modules, the window and then the menu.
// Nothing is cached, so each call of Text or WriteTo rebuilds the text from the two constructor
// values.
class SyntheticProject {
public:
    // The class count is not checked. With zero or less, Text writes no class blocks while Modules
    // still gives 1.
    explicit SyntheticProject(int classes, std::string marker = "']") : classes_(classes), marker_(std::move(marker)) {}

    int Classes() const { return classes_; }
    // Integer division with a floor of one: 5 classes give 1 module, 19 give 1 and 25 give 2.
    int Modules() const { return classes_ / 10 > 1 ? classes_ / 10 : 1; }

    static std::string ClassName(int i) { return "Class" + std::to_string(i); }
    static std::string ModuleName(int i) { return "Module" + std::to_string(i); }
    // MethodName(3, 2) gives "Method2Of3", so member names differ between classes.
    static std::string MethodName(int cls, int j) { return "Method" + std::to_string(j) + "Of" + std::to_string(cls); }
    // Text of the k-th (1-based) comment line of member j of an element, as the model gives it.
    static std::string MethodCommentLine(const std::string& owner, int j, int k) {
        switch (k) {
            case 1: return "Computes step " + std::to_string(j) + " of " + owner + ".";
            case 2: return "";
            default: return "Returns the result of step " + std::to_string(j) + ".";
        }
    }
    // Lines of the class note (its title line excluded), as the model gives them.
    static std::string ClassNoteLine(const std::string& owner, int k) {
        switch (k) {
            case 1: return owner + " keeps one part of the synthetic model.";
            case 2: return "";
            default: return "It is made for tests and benchmarks.";
        }
    }
    // Source writes this many documentation lines, asking MethodCommentLine for k = 1..3.
    static constexpr int kCommentLinesPerMethod = 3;
    // Sizes the class-note array in ClassMembers, whose three initializers must match it.
    static constexpr int kClassNoteLines = 3;

    // The whole project file.
    std::string Text() const {
        std::string out;
        // Only a capacity estimate per class plus a fixed part; the text does not depend on it.
        out.reserve(static_cast<std::size_t>(classes_) * 8500 + 20000);
        out += "<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\">\n";
        out += "<block type=\"Project\" ID=\"0\">\n <ProjectSavedInVers>2010.02</ProjectSavedInVers>\n"
               " <DefaultEncoding>0</DefaultEncoding>\n</block>\n";
        for (int i = 1; i <= classes_; ++i) AppendClass(out, i);
        AppendInterface(out);
        for (int i = 1; i <= Modules(); ++i) AppendModule(out, i);
        AppendWindow(out);
        AppendMenu(out);
        out += "</RBProject>\n";
        return out;
    }

    // Writes the project to a file; false when it cannot be written.
    bool WriteTo(const std::string& path) const {
        // trunc replaces any old file. If the file cannot be opened, the stream is left failed,
        // the write does nothing and the result is false.
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        const std::string text = Text();
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        return static_cast<bool>(f);
    }

private:
    static constexpr const char* kUtf8 = "134217984";

    // Only &, < and > are replaced, because Tag writes text only as element content, never inside
    // attributes. For example, "a<b" becomes "a&lt;b".
    static std::string Escape(const std::string& s) {
        std::string r;
        r.reserve(s.size());
        for (char c : s) {
            if (c == '&') r += "&amp;";
            else if (c == '<') r += "&lt;";
            else if (c == '>') r += "&gt;";
            else r += c;
        }
        return r;
    }
    // Tag(out, " ", "ObjName", "Class1") appends " <ObjName>Class1</ObjName>\n". Empty text gives
    // an empty element such as "<Superclass></Superclass>".
    static void Tag(std::string& out, const char* indent, const char* name, const std::string& text) {
        out += indent;
        out += '<';
        out += name;
        out += '>';
        out += Escape(text);
        out += "</";
        out += name;
        out += ">\n";
    }
    // Scopes 0, 1 and 2 give "0", "1" and "33"; any other value also gives "0".
    static const char* Flags(int scope) { return scope == 2 ? "33" : scope == 1 ? "1" : "0"; }

    // An empty line becomes the bare marker; any other line becomes the marker, a space and the
    // text, such as "'] Computes step 1 of Class1.".
    void Doc(std::string& out, const std::string& line) const {
        Tag(out, "   ", "SourceLine", line.empty() ? marker_ : marker_ + " " + line);
    }

    // The documentation lines come right after the declaration line, and only when documented is
    // set. A blank line, three body lines and the closing line follow. The body includes a comment
    // without the marker, which is meant to stay plain code. rfind at position 0 is a prefix test:
    // a first line starting with "Function" ends with "End Function", any other with "End Sub".
    void Source(std::string& out, const std::string& first, const std::string& owner, int j, bool documented) const {
        out += "  <ItemSource>\n";
        Tag(out, "   ", "TextEncoding", kUtf8);
        Tag(out, "   ", "SourceLine", first);
        if (documented)
            for (int k = 1; k <= kCommentLinesPerMethod; ++k) Doc(out, MethodCommentLine(owner, j, k));
        Tag(out, "   ", "SourceLine", "");
        Tag(out, "   ", "SourceLine", "Dim result As Integer = " + std::to_string(j));
        Tag(out, "   ", "SourceLine", "  ' an ordinary comment, not documentation");
        Tag(out, "   ", "SourceLine", "Return result");
        Tag(out, "   ", "SourceLine", first.rfind("Function", 0) == 0 ? "End Function" : "End Sub");
        out += "  </ItemSource>\n";
    }

    // The title goes to ItemName and the heading becomes the first NoteLine. The count lines from
    // the caller's array follow, so the array must hold at least count strings.
    void Note(std::string& out, const std::string& title, const std::string& heading,
              const std::string* lines, int count) const {
        out += " <Note>\n";
        Tag(out, "  ", "ItemName", title);
        out += "  <ItemSource>\n";
        Tag(out, "   ", "TextEncoding", kUtf8);
        Tag(out, "   ", "NoteLine", heading);
        for (int k = 0; k < count; ++k) Tag(out, "   ", "NoteLine", lines[k]);
        out += "  </ItemSource>\n </Note>\n";
    }

    void Constant(std::string& out, const std::string& name, int type, const std::string& value, int scope) const {
        out += " <Constant>\n";
        Tag(out, "  ", "ItemName", name);
        Tag(out, "  ", "TextEncoding", kUtf8);
        Tag(out, "  ", "ItemType", std::to_string(type));
        Tag(out, "  ", "ItemDef", value);
        Tag(out, "  ", "ItemFlags", Flags(scope));
        out += " </Constant>\n";
    }

    // The tag names the element, so the same writer produces Method, HookInstance and Hook
    // elements. An empty result makes a Sub without an As clause; otherwise it makes a Function.
    // For example, name Method1Of1 with "value As Integer" and "Integer" gives "Function
    // Method1Of1(value As Integer) As Integer". The owner and j only feed the documentation text.
    void Method(std::string& out, const char* tag, const std::string& name, const std::string& params,
                const std::string& result, int scope, const std::string& owner, int j, bool documented) const {
        out += ' ';
        out += '<';
        out += tag;
        out += ">\n";
        Tag(out, "  ", "ItemName", name);
        const std::string head = (result.empty() ? "Sub " : "Function ") + name + "(" + params + ")" +
                                 (result.empty() ? "" : " As " + result);
        Source(out, head, owner, j, documented);
        Tag(out, "  ", "TextEncoding", kUtf8);
        Tag(out, "  ", "ItemFlags", Flags(scope));
        Tag(out, "  ", "ItemParams", params);
        Tag(out, "  ", "ItemResult", result);
        out += " </";
        out += tag;
        out += ">\n";
    }

    // The source holds only the declaration, plus one documentation line when documented is set.
    void Property(std::string& out, const std::string& name, const std::string& type, int scope, bool documented) const {
        out += " <Property>\n";
        Tag(out, "  ", "ItemName", name);
        out += "  <ItemSource>\n";
        Tag(out, "   ", "TextEncoding", kUtf8);
        Tag(out, "   ", "SourceLine", name + " As " + type);
        if (documented) Doc(out, "Holds the " + name + " value.");
        out += "  </ItemSource>\n";
        Tag(out, "  ", "TextEncoding", kUtf8);
        Tag(out, "  ", "ItemDeclaration", name + " As " + type);
        Tag(out, "  ", "ItemFlags", Flags(scope));
        out += " </Property>\n";
    }

    // ObjContainerID is always "0", so every element sits at the top level. The caller writes the
    // closing </block>.
    void BlockStart(std::string& out, const char* type, int id, const std::string& name) const {
        out += "<block type=\"";
        out += type;
        out += "\" ID=\"" + std::to_string(id) + "\">\n";
        Tag(out, " ", "ObjName", name);
        Tag(out, " ", "ObjContainerID", "0");
    }

    // The members every class and the window have, written into the current element.
    void ClassMembers(std::string& out, int i, const std::string& cls) const {
        Constant(out, "kName" + std::to_string(i), 0, cls, 0);
        Constant(out, "kLimit" + std::to_string(i), 1, std::to_string(100 + i), 1);
        Constant(out, "kEnabled" + std::to_string(i), 3, "True", 2);
        Method(out, "Method", MethodName(i, 1), "value As Integer", "Integer", 0, cls, 1, true);
        Method(out, "Method", MethodName(i, 2), "name As String, count As Integer = 1", "", 0, cls, 2, true);
        Method(out, "Method", MethodName(i, 3), "", "Boolean", 1, cls, 3, true);
        Method(out, "Method", MethodName(i, 4), "", "", 2, cls, 4, false);
        Property(out, "Count" + std::to_string(i), "Integer", 0, true);
        Property(out, "Label" + std::to_string(i), "String", 1, false);
        Property(out, "mCache" + std::to_string(i), "Dictionary", 2, false);
        Method(out, "HookInstance", "Open", "", "", 0, cls, 5, true);
        Method(out, "HookInstance", "Close", "", "", 0, cls, 6, false);
        out += " <MenuHandler>\n";
        Tag(out, "  ", "ItemName", "FileSave");
        Source(out, "Function FileSave() As Boolean", cls, 7, true);
        Tag(out, "  ", "TextEncoding", kUtf8);
        out += " </MenuHandler>\n";
        const std::string classNote[kClassNoteLines] = {ClassNoteLine(cls, 1), ClassNoteLine(cls, 2), ClassNoteLine(cls, 3)};
        Note(out, marker_ + " " + cls, "About " + cls, classNote, kClassNoteLines);
        const std::string methodNote[2] = {"Call " + MethodName(i, 1) + " before anything else.", "It never fails."};
        Note(out, marker_ + " M:" + MethodName(i, 1), "Usage", methodNote, 2);
        const std::string propertyNote[1] = {"Never negative."};
        Note(out, marker_ + " P:Count" + std::to_string(i), "Range", propertyNote, 1);
    }

    // IDs are 1000 + i. Class1 has no superclass and each later class inherits the one before it,
    // so n classes form one chain. Even-numbered classes implement Printable. Changed (j = 8) is
    // written as a Hook after the shared members.
    void AppendClass(std::string& out, int i) const {
        BlockStart(out, "Module", 1000 + i, ClassName(i));
        Tag(out, " ", "IsClass", "1");
        Tag(out, " ", "IsInterface", "0");
        Tag(out, " ", "TextEncoding", kUtf8);
        Tag(out, " ", "Superclass", i == 1 ? "" : ClassName(i - 1));
        Tag(out, " ", "Interfaces", i % 2 == 0 ? "Printable" : "");
        ClassMembers(out, i, ClassName(i));
        Method(out, "Hook", "Changed", "oldValue As Integer", "", 0, ClassName(i), 8, true);
        out += "</block>\n";
    }

    // IsClass and IsInterface are both 1, and its one method, Print, is documented.
    void AppendInterface(std::string& out) const {
        BlockStart(out, "Module", 900, "Printable");
        Tag(out, " ", "IsClass", "1");
        Tag(out, " ", "IsInterface", "1");
        Tag(out, " ", "TextEncoding", kUtf8);
        Method(out, "Method", "Print", "target As Graphics", "", 0, "Printable", 1, true);
        out += "</block>\n";
    }

    // IsClass is 0 and no IsInterface tag is written. Methods and properties use different scopes,
    // and only the scope-2 method and the scope-2 property are undocumented.
    void AppendModule(std::string& out, int i) const {
        const std::string name = ModuleName(i);
        BlockStart(out, "Module", 500000 + i, name);
        Tag(out, " ", "IsClass", "0");
        Tag(out, " ", "TextEncoding", kUtf8);
        Constant(out, "kVersion" + std::to_string(i), 0, "1." + std::to_string(i), 0);
        Constant(out, "kMax" + std::to_string(i), 1, "64", 1);
        Method(out, "Method", "Helper" + std::to_string(i), "s As String", "String", 0, name, 1, true);
        Method(out, "Method", "Shared" + std::to_string(i), "", "", 1, name, 2, true);
        Method(out, "Method", "Internal" + std::to_string(i), "", "", 2, name, 3, false);
        Property(out, "gState" + std::to_string(i), "Integer", 0, true);
        Property(out, "mPrivate" + std::to_string(i), "Boolean", 2, false);
        const std::string note[2] = {"Shared helpers, part " + std::to_string(i) + ".", "Thread-safe."};
        Note(out, marker_ + " " + name, "About " + name, note, 2);
        out += "</block>\n";
    }

    // The Refreshed hook sits outside the FormDefn. Everything ClassMembers writes, and the Window
    // superclass, sits inside it.
    void AppendWindow(std::string& out) const {
        BlockStart(out, "Window", 700000, "MainWindow");
        Tag(out, " ", "IsClass", "1");
        Tag(out, " ", "TextEncoding", kUtf8);
        Tag(out, " ", "Interfaces", "Printable");
        Method(out, "Hook", "Refreshed", "", "", 0, "MainWindow", 8, true);
        out += " <FormDefn>\n";
        Tag(out, "  ", "Superclass", "Window");
        ClassMembers(out, 0, "MainWindow");
        out += " </FormDefn>\n</block>\n";
    }

    // Each item writes its fields and then its children, with the indent growing by one space per
    // level. A child is named parent + "Item" + k, and its text is "&" + child. Only the first
    // child of a depth-1 item gets help text, and only a first child below depth 3 gets two
    // children. Tracing FileMenu (depth 1): FileMenuItem1 gets 2 children, FileMenuItem1Item1 gets
    // 2, and FileMenuItem1Item1Item1 at depth 4 gets none.
    static void MenuItem(std::string& out, const std::string& indent, const std::string& name,
                         const std::string& text, const std::string& help, int children, int depth) {
        out += indent + "<MenuItem>\n";
        const std::string in = indent + " ";
        Tag(out, in.c_str(), "ItemSpecialMenu", "0");
        Tag(out, in.c_str(), "ItemName", name);
        Tag(out, in.c_str(), "ItemText", text);
        Tag(out, in.c_str(), "ItemHelp", help);
        Tag(out, in.c_str(), "TextEncoding", kUtf8);
        for (int k = 1; k <= children; ++k) {
            const std::string child = name + "Item" + std::to_string(k);
            MenuItem(out, in, child, "&" + child, depth == 1 && k == 1 ? "Does " + child : "",
                     depth < 3 && k == 1 ? 2 : 0, depth + 1);
        }
        out += indent + "</MenuItem>\n";
    }

    // FileMenu has three items and EditMenu has two. HelpMenu has no items but carries its own
    // help text.
    void AppendMenu(std::string& out) const {
        BlockStart(out, "Menu", 800000, "MainMenu");
        Tag(out, " ", "TextEncoding", kUtf8);
        MenuItem(out, " ", "FileMenu", "&File", "", 3, 1);
        MenuItem(out, " ", "EditMenu", "&Edit", "", 2, 1);
        MenuItem(out, " ", "HelpMenu", "&Help", "Help for MainMenu", 0, 1);
        out += "</block>\n";
    }

    // Drives the number of class blocks and, through Modules, of module blocks.
    int classes_;
    // Prefixes every documentation comment line and every note title.
    std::string marker_;
};

}  // namespace velmora::testing
