// Fuzz target: the reader of saved documents (the main window's
// BuildFromFileContents) over arbitrary text. Each input is written to a
// document file and opened as the application opens one, in a new window of
// a running application on Qt's offscreen platform; every message and
// question goes through the modal-UI seam, which answers at once. The
// application folder is a temporary folder holding the standard template and
// the rendering tests' fixture project, which the seeds name by a relative
// location record, so the reader goes on to fill the lists from a project.
#include "fuzz_support.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/ModalUi.h"
#include "mainwindow/win_main.h"
#include "support/temp_dir.h"
#include "template/render_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Answers every question at once: a message is taken as read, a question is
// answered with its action button ("Open" for a document of a newer
// version), a file dialog is cancelled and a modal window closes untouched.
class AnsweringUi : public velmora::ModalUi {
public:
    void ShowMessage(const std::string&) override {}
    velmora::DialogButton ShowMessageDialog(const velmora::MessageDialogSpec&) override {
        return velmora::DialogButton::Action;
    }
    QString ChooseOpenFile(const velmora::FileDialogSpec&) override { return {}; }
    QString ChooseSaveFile(const velmora::FileDialogSpec&) override { return {}; }
    void RunModal(QDialog&) override {}
    void Beep() override {}
    bool OpenUrl(const QUrl&, std::function<void()>) override { return false; }
};

// The window, able to drop its changes so that closing it asks nothing.
class FuzzWindow : public win_main {
public:
    using win_main::win_main;
    using win_main::SetDirty;
};

struct Fixture {
    Fixture(int* argc, char** argv) : application(*argc, argv) {
        QStandardPaths::setTestModeEnabled(true);
        std::filesystem::create_directory(folder / "Templates");
        velmora::fuzz::WriteWholeFile((folder / "Templates" / "Standard.html").string(),
                                      velmora::fuzz::ReadWholeFile(velmora::fuzz::StandardTemplatePath()));
        folder.Write(velmora::fuzz::kDocumentProject, velmora::testing::FixtureProjectText());
        velmora::SetApplicationFolder(QString::fromStdString(folder.path().string()));
        velmora::FileTypes::Initialize();
        app = std::make_unique<App>();
        app->Open();
    }
    QApplication application;
    velmora::testing::TempDir folder{"velmora-fuzz-document"};
    QString document = QString::fromStdString((folder / "input.velmora").string());
    AnsweringUi ui;
    velmora::ScopedModalUi installed{&ui};
    std::unique_ptr<App> app;
};

Fixture* fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fixture = new Fixture(argc, *argv);
    if (!fixture->app->TemplatesFolder().endsWith("Templates")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::fuzz::WriteWholeFile(fixture->document.toStdString(),
                                  std::string(reinterpret_cast<const char*>(data), size));
    auto* window = new FuzzWindow(fixture->document);
    if (!window->IsClosed()) {
        window->SetDirty(false);  // so that closing asks nothing
        window->close();
    }
    // There is no event loop: deliver what the window posted (layout and
    // update requests, its deferred deletion) as the loop would, so that the
    // queue does not grow from input to input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
