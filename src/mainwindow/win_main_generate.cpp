// Main window: the template popup, generating the HTML, preview and export.
#include "mainwindow/OutputFiles.h"
#include "mainwindow/TemplatesFolder.h"
#include "mainwindow/win_main.h"

#include "app/App.h"
#include "app/ModalUi.h"
#include "model/Messages.h"
#include "model/rbProject.h"
#include "plist/Preferences.h"
#include "template/TemplateProcessor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

// Converts the Qt path of the templates folder to a filesystem path through QFile::encodeName, so
// names with non-ASCII characters keep the bytes the file system uses.
std::filesystem::path TemplatesFolder() {
    return std::filesystem::path(QFile::encodeName(velmora::TemplatesFolderPath()).toStdString());
}

}  // namespace

// Refills the popup from the template files the folder lists and leaves no row selected; the
// QSignalBlocker keeps the clearing and refilling from reaching selection-change handlers. To keep
// a choice, call FindAndSetTemplatePopup afterwards, as b_refresh_Action does.
void win_main::RefreshTemplatesPopup() {
    const QSignalBlocker quiet(pop_template_);
    pop_template_->clear();
    for (const std::string& name : velmora::ListTemplateFiles(TemplatesFolder()))
        pop_template_->addItem(QFile::decodeName(QByteArray::fromStdString(name)));
    pop_template_->setCurrentIndex(-1);
}

void win_main::FindAndSetTemplatePopup(const std::string& name) {
    if (pop_template_->count() == 0) return;
    const QString wanted = QString::fromStdString(name);
    int found = -1;
    // Linear scan for the first row whose text equals the name exactly; with no match found stays
    // -1, so the popup ends with no selection.
    for (int row = 0; row < pop_template_->count() && found < 0; ++row)
        if (pop_template_->itemText(row) == wanted) found = row;
    const QSignalBlocker quiet(pop_template_);
    pop_template_->setCurrentIndex(found);
}

void win_main::b_refresh_Action() {
    // The name is read before RefreshTemplatesPopup clears the popup; with no selection an empty
    // name is passed on.
    const std::string chosen = pop_template_->currentIndex() < 0 ? std::string() : pop_template_->currentText().toStdString();
    RefreshTemplatesPopup();
    FindAndSetTemplatePopup(chosen);
}

// Returns the rendered HTML, or an empty string after a message saying why; callers take an empty
// result as nothing to do. The checks run in order: a template chosen, a project loaded, the
// template file found, the template parsed.
std::string win_main::BuildHTML() {
    if (pop_template_->currentIndex() < 0 || pop_template_->currentText().isEmpty()) {
        velmora::MsgBox("Please select a template.");
        return {};
    }
    if (!rbps) {
        velmora::MsgBox("RB XML Project File Missing.");
        return {};
    }
    // encodeName turns the shown name back into file-system bytes, the reverse of the decodeName
    // used when the popup was filled.
    const std::string name = QFile::encodeName(pop_template_->currentText()).toStdString();
    std::string why;
    const auto file = velmora::FindTemplateFile(TemplatesFolder(), name, &why);
    if (!file) {
        velmora::MsgBoxFailure("Problem reading Template file.", (TemplatesFolder() / name).string(), why);
        return {};
    }
    const TemplateProcessor processor(*file);
    if (!processor.IsTemplateValid()) {
        velmora::MsgBoxFailure("Problem parsing template.", file->string(), processor.GetFailure());
        return {};
    }
    // Refreshes the PartsControl snapshot from the lists, ticks, includes and checkbox so the
    // output follows what the window shows now.
    UpdatePC();
    // Whatever goes wrong while rendering ends this generation only; the
    // application and the other documents go on.
    try {
        const App* app = TheApp();
        // With no application object the processor gets a null preferences pointer.
        return processor.BuildOutputFromRBProject(*rbps, vars, *pc, app ? app->prefs.get() : nullptr);
    } catch (const std::exception& e) {
        velmora::MsgBox(std::string("Problem generating output: ") + e.what());
    } catch (...) {
        velmora::MsgBox("Problem generating output.");
    }
    return {};
}

void win_main::b_preview_Action() {
    const std::string html = BuildHTML();
    if (html.empty()) return;
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) return;
    // Each preview gets a name built from the microsecond counter at that moment.
    const std::filesystem::path path = std::filesystem::path(QFile::encodeName(folder).toStdString()) /
                                       velmora::PreviewFileName(velmora::MicrosecondCounter());
    // A preview that cannot be written is dropped without a word, as before;
    // nothing half-written is left and nothing is opened.
    if (!velmora::WriteNewPrivateFile(path, html, nullptr)) return;
    // Without a browser the file is still there: say where, so it can be opened by hand.
    // The answer may come after this window is gone: it keeps only the path.
    velmora::OpenWithDefaultApplication(QFile::decodeName(QByteArray::fromStdString(path.string())),
                                        [file = path.string()] {
                                            velmora::MsgBoxFailure("The preview could not be shown in a browser.",
                                                                   file,
                                                                   "no browser could be started; open the file by hand");
                                        });
}

void win_main::b_export_Action() {
    const std::string html = BuildHTML();
    if (html.empty()) return;
    velmora::FileDialogSpec spec;
    // The suggested name is the title with spaces turned into underscores, e.g. My Project gives
    // My_Project.html.
    spec.suggestedName = QString(TrueTitle()).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString() + ".html";
    spec.title = "Save HTML Output As";
    spec.filter = "text/html";
    const QString file = velmora::Ui().ChooseSaveFile(spec);
    // A cancelled dialog returns an empty name and ends the export without a message.
    if (file.isEmpty()) return;
    QString reason;
    if (!velmora::WriteWholeFile(file, html, &reason))
        velmora::MsgBoxFailure("The HTML output could not be written.", file.toStdString(), reason.toStdString());
}
