/*
 * Replaces a file's contents by writing a hidden temporary file beside it, flushing it to disk and
 * renaming it over the original, and reads regular files whole. The temporary-file, write and sync
 * calls go through one process-wide FileCalls table, where an empty entry falls back to the system
 * call. ScopedFileCalls swaps a table in for its lifetime and puts the previous one back when
 * destroyed. Failures give false and, when error is non-null, the strerror text or a short
 * message.
 */
#include "model/WholeFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velmora {

namespace {

FileCalls& Calls() {
    static FileCalls calls;
    return calls;
}

int MakeTemporary(char* nameTemplate) {
    const auto& f = Calls().makeTemporary;
    return f ? f(nameTemplate) : ::mkostemp(nameTemplate, O_CLOEXEC);
}

long WriteSome(int fd, const char* data, std::size_t size) {
    const auto& f = Calls().write;
    return f ? f(fd, data, size) : static_cast<long>(::write(fd, data, size));
}

int Sync(int fd) {
    const auto& f = Calls().sync;
    return f ? f(fd) : ::fsync(fd);
}

// Always answers false so callers can write return Fail(...); with err 0 the given message is used
// instead of the strerror text.
bool Fail(std::string* error, int err, const std::string& what = {}) {
    if (error) *error = what.empty() ? std::strerror(err) : what;
    return false;
}

// Writes, flushes and closes; the first failure's errno, or 0.
int WriteAndClose(int fd, std::string_view bytes) {
    // errno is read before close, so a close failure cannot hide the first error.
    int err = WriteAllAndSync(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// Writes an existing file in place (the folder takes no new file).
bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error) {
    // O_TRUNC empties the file before the first byte is written; the file keeps its inode, owner
    // and mode.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, errno);
    const int err = WriteAndClose(fd, bytes);
    return err == 0 || Fail(error, err);
}

// Best effort: flushing the folder makes the rename durable, and any failure here is ignored.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteAllAndSync(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A zero-byte write with data left is reported as ENOSPC, so callers always find an errno
        // set.
        if (n == 0) {  // no progress: the disk takes nothing more
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return Sync(fd) == 0;
}

bool ReplaceFileContents(const std::string& pathText, std::string_view bytes, std::string* error,
                         DirectWrite direct) {
    if (pathText.empty()) return Fail(error, ENOENT);
    fs::path path(pathText);
    std::error_code ec;
    // A link keeps being a link: its target is replaced.
    if (fs::is_symlink(path, ec)) {
        fs::path target = fs::canonical(path, ec);
        // canonical fails on a dangling link; weakly_canonical then resolves the existing part, so
        // the missing target gets created.
        path = ec ? fs::weakly_canonical(path, ec) : target;
        if (ec) return Fail(error, ENOENT);
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return Fail(error, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return Fail(error, 0, "not a regular file");

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // For "/d/p.xml" this gives "/d/.p.xml.XXXXXX". mkostemp rewrites the Xs in place, hence the
    // writable buffer, and the same folder keeps the rename on one filesystem.
    std::string name = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = MakeTemporary(name.data());
    if (fd < 0) {
        const int err = errno;
        // Only a folder refusing new files allows the in-place fallback, and only for an existing
        // file the caller may write.
        const bool folderLocked = err == EACCES || err == EPERM;
        if (direct == DirectWrite::WhenFolderIsLocked && folderLocked && exists &&
            ::access(path.c_str(), W_OK) == 0)
            return WriteInPlace(path.string(), bytes, error);
        return Fail(error, err);
    }
    if (exists) {
        (void)::fchmod(fd, old.st_mode & 07777);
        (void)::fchown(fd, old.st_uid, old.st_gid);
    } else {
        // The umask can only be read by setting it, so it is set and restored; a mask of 022 gives
        // mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    int err = WriteAndClose(fd, bytes);
    // The rename happens only after the data is synced; on any failure the temporary file is
    // unlinked.
    if (err == 0 && ::rename(name.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(name.c_str());
        return Fail(error, err);
    }
    SyncFolder(folder);
    return true;
}

bool IsRegularFile(const std::string& path, std::string* error) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return Fail(error, path.empty() ? ENOENT : errno);
    if (S_ISDIR(st.st_mode)) return Fail(error, EISDIR);
    if (!S_ISREG(st.st_mode)) return Fail(error, 0, "not a regular file");
    return true;
}

bool ReadRegularFile(const std::string& path, std::string* bytes, std::string* error) {
    if (!IsRegularFile(path, error)) return false;
    struct stat st {};
    // Not waiting in open: the path may have become a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Fail(error, errno);
    int err = 0;
    // The fstat checks the opened file itself, since the path may have changed after the earlier
    // stat.
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(error, 0, "not a regular file");
    }
    std::string text;
    std::vector<char> buffer(64 * 1024);
    while (err == 0) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        // A zero read means end of file; a negative one has already set err.
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (err != 0) return Fail(error, err);
    if (bytes) *bytes = std::move(text);
    return true;
}

// Moving the current table into previous_ before assigning lets nested scopes restore in reverse
// order.
ScopedFileCalls::ScopedFileCalls(FileCalls calls) : previous_(std::move(Calls())) { Calls() = std::move(calls); }

ScopedFileCalls::~ScopedFileCalls() { Calls() = std::move(previous_); }

}  // namespace velmora
