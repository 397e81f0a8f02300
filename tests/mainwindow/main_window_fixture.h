// A main window in a test, on the application fixture, with small RB XML
// project files and templates.
#pragma once

#include "mainwindow/win_main.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace velmora::testing {

// The window with its protected parts opened up for tests.
class TestWindow : public win_main {
public:
    using win_main::win_main;
    using win_main::BuildHTML;
    using win_main::pc;
    using win_main::rbps;
    using win_main::SetDirty;
    using win_main::StringToHex;
    using win_main::UpdatePC;
    using win_main::vars;
    void FindAndSetTemplatePopupForTest(const std::string& name) { FindAndSetTemplatePopup(name); }
};

// Elements of a small project file.
inline std::string ClassBlock(const std::string& name, bool documented = false) {
    std::string note = documented ? "<Note><ItemName>'] " + name +
                                        "</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>About " + name +
                                        "</NoteLine></ItemSource></Note>"
                                  : "";
    return "<block type=\"Module\"><ObjName>" + name + "</ObjName><IsClass>1</IsClass>" + note + "</block>";
}
inline std::string ModuleBlock(const std::string& name) {
    return "<block type=\"Module\"><ObjName>" + name + "</ObjName></block>";
}
inline std::string ProjectXml(const std::string& blocks) {
    return "<?xml version=\"1.0\"?>\n<RBProject version=\"2009r5.1\">" + blocks + "</RBProject>";
}

// Project files that a window cannot use, with the first line of the message
// that reports each and a piece of the reason on the line below it.
struct UnusableProject {
    const char* what;
    const char* sentence;
    const char* reason;
};
inline constexpr const char* kNotValid = "Not a valid RB XML Project File.";
inline constexpr const char* kCannotOpen = "RB XML Project File cannot be found/opened.";
inline constexpr UnusableProject kUnusableProjects[] = {
    {"cut short", kNotValid, "(line 3)"},
    {"foreign root", kNotValid, "Other"},
    {"unknown encoding", kNotValid, "x-no-such-encoding"},
    {"folder", kCannotOpen, "Is a directory"},
    {"pipe", kCannotOpen, "not a regular file"},
};

// Puts an unusable project file of the given kind at path, in place of what is there.
inline void MakeUnusableProject(const QString& path, const std::string& what) {
    QFile::remove(path);
    QDir().rmdir(path);
    auto write = [&path](const std::string& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    if (what == "cut short")
        write("<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\">\n<block type=\"Module\"><ObjName>A</ObjName>");
    else if (what == "foreign root")
        write("<?xml version=\"1.0\"?>\n<Other><block type=\"Module\"><ObjName>A</ObjName></block></Other>");
    else if (what == "unknown encoding")
        write("<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>\n<RBProject/>");
    else if (what == "folder")
        ASSERT_TRUE(QDir().mkdir(path));
    else if (what == "pipe")
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        FAIL() << what;
}

class MainJobTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartUp();  // makes the Templates folder and sets the program defaults
    }

    QString TemplatesPath(const QString& name) const { return QDir(Path("Templates")).filePath(name); }
    QString WriteTemplate(const QString& name, const std::string& content) const {
        return WriteFile("Templates/" + name, content);
    }
    QString WriteProjectXml(const std::string& blocks, const QString& name = "project.xml") const {
        return WriteFile(name, ProjectXml(blocks));
    }

    // A new document window (owned by the application object).
    TestWindow* NewWindow() { return new TestWindow(); }

    // "Name" or "Name*" for a ticked row, top to bottom.
    static std::vector<std::string> Rows(const velmora::ItemListBox* list) {
        std::vector<std::string> rows;
        for (int r = 0; r < list->RowCount(); ++r)
            rows.push_back(list->RowText(r).toStdString() + (list->IsChecked(r) ? "*" : ""));
        return rows;
    }
};

}  // namespace velmora::testing
