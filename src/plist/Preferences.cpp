#include "plist/Preferences.h"

#include "model/Messages.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes all bytes, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the text to a new file beside path and renames it over path.
// On failure the new file is removed and path is left as it was.
bool ReplaceFile(const fs::path& path, const std::string& data) {
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // exclusive create, mode 0600
    if (fd < 0) return false;
    const std::string tempPath(name.data());

    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);

    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

}  // namespace

tolv_Preferences::tolv_Preferences(std::string fileName, std::string folder)
    : plist(std::make_shared<tolv_PropertyList>()), prefFileName(std::move(fileName)), folder(std::move(folder)) {}

std::string tolv_Preferences::GetFilePath() const {
    if (folder.empty() || prefFileName.empty()) return {};
    return (fs::path(folder) / prefFileName).string();
}

bool tolv_Preferences::GetBooleanPref(const std::string& key) const {
    const auto* value = dynamic_cast<const tolv_BooleanProperty*>(plist->GetItem(key).get());
    return value && value->GetValue();
}

void tolv_Preferences::Load() {
    const std::string path = GetFilePath();
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    const auto size = fs::file_size(path, ec);
    if (ec || size > velmora::kMaxPreferencesFileSize) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return;
    plist = std::make_shared<tolv_PropertyList>(text.str());
}

void tolv_Preferences::Save() {
    fs::path path = GetFilePath();
    std::error_code ec;
    // A preferences file that is a link to a file elsewhere stays a link: its target is replaced.
    if (!path.empty() && fs::is_symlink(path, ec)) {
        fs::path target = fs::canonical(path, ec);
        if (!ec) path = target;
    }
    if (path.empty() || !fs::is_directory(path.parent_path(), ec) || !ReplaceFile(path, plist->GetXMLString()))
        velmora::MsgBox(velmora::kPreferencesSaveFailed);
}

void tolv_Preferences::SetPrefsFromWindow(const velmora::ControlWindow& window) {
    plist = tolv_WindowSaver::CreatePlist(window, "");
}

bool tolv_Preferences::SetWindowFromPrefs(const velmora::ControlWindow& window) {
    return tolv_WindowSaver::SetControlsFromPlist(window, plist);
}
