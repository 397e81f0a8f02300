/*
 * Holds the preferences as one shared property list. Load and the window setters replace that list
 * as a whole rather than editing it, so a pointer copied from GetPlist earlier keeps the old list.
 * Load stays silent on every failure, while Save reports each failure through MsgBoxFailure.
 */
#include "plist/Preferences.h"

#include "model/Messages.h"
#include "model/WholeFiles.h"

#include <filesystem>

namespace fs = std::filesystem;

tolv_Preferences::tolv_Preferences(std::string fileName, std::string folder)
    : plist(std::make_shared<tolv_PropertyList>()), prefFileName(std::move(fileName)), folder(std::move(folder)) {}

std::string tolv_Preferences::GetFilePath() const {
    if (folder.empty() || prefFileName.empty()) return {};
    return (fs::path(folder) / prefFileName).string();
}

bool tolv_Preferences::GetBooleanPref(const std::string& key) const {
    // A missing key, or any value that is not a Boolean property, casts to null and answers false.
    const auto* value = dynamic_cast<const tolv_BooleanProperty*>(plist->GetItem(key).get());
    return value && value->GetValue();
}

void tolv_Preferences::Load() {
    const std::string path = GetFilePath();
    if (path.empty()) return;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A size that cannot be read, or a file over the limit, is skipped before any reading, and
    // plist stays as it was.
    if (ec || size > velmora::kMaxPreferencesFileSize) return;
    std::string text;
    if (!velmora::ReadRegularFile(path, &text, nullptr)) return;
    // The text read builds a fresh list, which replaces the old one whole.
    plist = std::make_shared<tolv_PropertyList>(text);
}

void tolv_Preferences::Save() {
    const std::string path = GetFilePath();
    // A preferences file that is a link to a file elsewhere stays a link: its target is replaced.
    if (path.empty()) {
        velmora::MsgBoxFailure(velmora::kPreferencesSaveFailed, "", "no preferences folder is known");
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    std::string why;
    // The folder is checked first so the message names the folder instead of the file. A failed
    // exists check counts as a missing folder.
    if (!fs::is_directory(folder, ec))
        velmora::MsgBoxFailure(velmora::kPreferencesSaveFailed, folder.string(),
                               fs::exists(folder, ec) ? "not a folder" : "No such file or directory");
    else if (!velmora::ReplaceFileContents(path, plist->GetXMLString(), &why))
        velmora::MsgBoxFailure(velmora::kPreferencesSaveFailed, path, why);
}

void tolv_Preferences::SetPrefsFromWindow(const velmora::ControlWindow& window) {
    // The old list is dropped, so keys without a control in the window do not survive.
    plist = tolv_WindowSaver::CreatePlist(window, "");
}

bool tolv_Preferences::SetWindowFromPrefs(const velmora::ControlWindow& window) {
    return tolv_WindowSaver::SetControlsFromPlist(window, plist);
}
