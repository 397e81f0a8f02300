/*
 * Lists the plain, visible files of a Templates folder in sorted order, and resolves a chosen name
 * to a file directly inside that folder. IsPlainEntryName is what keeps a chosen name from
 * reaching outside the folder.
 */
#include "mainwindow/TemplatesFolder.h"

#include "model/WholeFiles.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace velmora {

bool IsPlainEntryName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

namespace {
bool IsPlainFile(const fs::path& p) {
    std::error_code ec;
    // status follows links, and any error reads as not a regular file.
    return fs::is_regular_file(fs::status(p, ec));
}
}  // namespace

std::vector<std::string> ListTemplateFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(fs::status(folder, ec))) return names;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // The first error while reading entries ends the loop, and the names gathered so far are still
    // returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        if (!IsPlainFile(it->path())) continue;
        names.push_back(std::move(name));
    }
    // Sorted by byte value, so capital letters come before lower case.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> FindTemplateFile(const fs::path& folder, const std::string& name, std::string* why) {
    if (folder.empty() || !IsPlainEntryName(name)) {
        if (why) *why = folder.empty() ? "no Templates folder" : "not a name of a file in the Templates folder";
        return std::nullopt;
    }
    fs::path file = folder / name;
    if (!IsRegularFile(file.string(), why)) return std::nullopt;
    return file;
}

}  // namespace velmora
