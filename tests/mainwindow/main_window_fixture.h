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
