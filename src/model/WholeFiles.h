// Files read and written whole: documents, exports, preferences, templates
// and project files. Writing never leaves a file cut short in place of the
// old one; reading takes regular files only, so a pipe or a device never
// holds the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// Whether ReplaceFileContents may write into the old file itself.
enum class DirectWrite {
    Never,
    // Only for an existing, writable regular file in a folder where no new
    // file can be made (a write that fails then can leave it cut short; the
    // failure is reported all the same).
    WhenFolderIsLocked,
};

// Makes bytes the whole content of the file at path. The bytes go to a new
// file beside it, which is flushed to the disk and checked, and only then
// renamed over the old one: on any failure (a full disk included) an
// existing file keeps every byte it had and no new file is left behind.
// A link at path stays a link and its target gets the bytes; an existing
// file keeps its permissions, a new one gets the usual ones. Answers false
// and puts the reason into *error (when given) on failure.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error,
                         DirectWrite direct = DirectWrite::Never);

// Writes every byte to the open file and flushes it to the disk; false
// (with errno set) when any of it fails.
bool WriteAllAndSync(int fd, std::string_view bytes);

// Reads the whole of a regular file (links followed) into *bytes. A missing
// file, a folder, a pipe, a device or a file that cannot be read answers
// false with the reason in *error (when given); opening never waits.
bool ReadRegularFile(const std::string& path, std::string* bytes, std::string* error);

// True when path names a regular file (links followed); otherwise false with
// the reason in *error (when given), as ReadRegularFile says it.
bool IsRegularFile(const std::string& path, std::string* error = nullptr);

// The system calls that writing makes, replaceable by tests to bring about
// the failures of a full or failing disk. An empty member is the real call;
// each answers as that call does (-1 with errno set on failure).
struct FileCalls {
    std::function<int(char* nameTemplate)> makeTemporary;  // mkstemp
    std::function<long(int fd, const char* data, std::size_t size)> write;
    std::function<int(int fd)> sync;  // fsync
};

// Installs calls for as long as the object lives (tests only).
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls previous_;
};

}  // namespace velmora
