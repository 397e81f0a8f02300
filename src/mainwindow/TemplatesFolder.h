// The template files of the Templates folder: which entries are offered, and
// how a chosen name becomes a file that is certainly inside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Whether a text can only name an entry directly inside a folder: not empty,
// no path separator, no NUL, and neither "." nor "..".
bool IsPlainEntryName(const std::string& name);

// Names of the files offered as templates, sorted by name: plain files
// directly in the folder (a link counts as what it points to), not hidden
// (name starting with "."); no folders, nothing inside subfolders, no devices
// or pipes. A missing folder, or a path that is not a folder, gives none.
std::vector<std::string> ListTemplateFiles(const std::filesystem::path& folder);

// The template file of that name inside the folder; nothing when the name is
// not a plain entry name or no plain file of that name is there, with the
// reason in *why (when given): "No such file or directory", "Is a directory"...
std::optional<std::filesystem::path> FindTemplateFile(const std::filesystem::path& folder,
                                                      const std::string& name, std::string* why = nullptr);

}  // namespace velmora
