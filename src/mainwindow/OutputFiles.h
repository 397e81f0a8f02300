// Writing generated HTML: the preview file in the temporary folder and the
// export file the user names.
#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// A number that grows with time in microseconds and never repeats within a run.
std::uint64_t MicrosecondCounter();

// "Velmora-" followed by the counter in decimal digits and ".html".
std::string PreviewFileName(std::uint64_t counter);

// Creates a new file at the path and writes the bytes. The file is created
// exclusively (an existing name or a link there makes it fail) and only its
// owner may read and write it. On any failure nothing is left at the path
// and the reason goes to *error when given.
bool WriteNewPrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Writes the bytes as the whole new content of the file at the path: into a
// fresh file beside it that replaces the old one only once every byte has
// reached the disk. On failure an existing file keeps its content, no partial
// file is left, and the reason goes to *error when given. An existing,
// writable file in a folder where no new file can be made is written in
// place (a failure is still reported).
bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error);

}  // namespace velmora
