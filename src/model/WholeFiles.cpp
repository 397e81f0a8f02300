#include "model/WholeFiles.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

int RemoveFile(const char* path) {
    const auto& f = Calls().removeFile;
    return f ? f(path) : ::unlink(path);
}

bool Fail(std::string* error, int err, const std::string& what = {}) {
    if (error) *error = what.empty() ? std::strerror(err) : what;
    return false;
}

// Writes, flushes and closes; the first failure's errno, or 0.
int WriteAndClose(int fd, std::string_view bytes) {
    int err = WriteAllAndSync(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// Writes an existing file in place (the folder takes no new file, or its
// entry may not be replaced). The bytes that reach past the old end go first
// and are flushed: a disk without room for them fails there, and the file is
// cut back to its old length with every old byte as it was. Only then is the
// old content overwritten.
bool WriteInPlace(const std::string& path, std::string_view bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, errno);
    struct stat st {};
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    const auto oldSize = static_cast<std::size_t>(st.st_size);
    if (err == 0 && bytes.size() > oldSize) {
        if (::lseek(fd, static_cast<off_t>(oldSize), SEEK_SET) < 0 || !WriteAllAndSync(fd, bytes.substr(oldSize))) {
            err = errno;
            (void)::ftruncate(fd, static_cast<off_t>(oldSize));
        }
        bytes = bytes.substr(0, oldSize);
    }
    if (err == 0 && ::lseek(fd, 0, SEEK_SET) < 0) err = errno;
    if (err == 0 && !WriteAllAndSync(fd, bytes)) err = errno;
    if (err == 0 && bytes.size() < oldSize && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
    if (err == 0 && Sync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err == 0 || Fail(error, err);
}

// Follows links from path to the file they lead to, which need not exist.
bool FollowLinks(fs::path& path, std::string* error) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == 40) return Fail(error, ELOOP);
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return Fail(error, ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

// True when the folder lets entries be added but none be renamed or removed
// (append-only or immutable): a temporary file there could never go away.
bool FolderKeepsEveryEntry(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    const bool keeps = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    ::close(fd);
    return keeps;
}

// The name of a new hidden file beside the one named: a dot, as much of the
// name as the folder's longest name leaves room for (whole characters only),
// and a unique ending for mkstemp.
std::string TemporaryName(const fs::path& folder, const std::string& name) {
    const std::string ending = ".XXXXXX";
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const std::size_t room = static_cast<std::size_t>(longest) > ending.size() + 1
                                 ? static_cast<std::size_t>(longest) - ending.size() - 1
                                 : 0;
    std::size_t keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return (folder / ("." + name.substr(0, keep) + ending)).string();
}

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
    // A link keeps being a link: the file it leads to gets the bytes, made
    // new when it is missing from a folder that exists.
    const fs::path asked = path;
    if (!FollowLinks(path, error)) return false;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (path != asked && !fs::is_directory(folder, ec))
        return Fail(error, 0, "the link leads into a folder that does not exist: " + path.string());
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return Fail(error, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) return Fail(error, 0, "not a regular file");
    // Where the folder takes no new file, or its entry may not be replaced.
    const auto mayWriteInPlace = [&](int err) {
        return direct == DirectWrite::WhenFolderIsLocked && (err == EACCES || err == EPERM) && exists &&
               ::access(path.c_str(), W_OK) == 0;
    };

    if (FolderKeepsEveryEntry(folder)) {
        if (mayWriteInPlace(EPERM)) return WriteInPlace(path.string(), bytes, error);
        return Fail(error, 0, "the folder lets no file in it be replaced or removed");
    }
    std::string name = TemporaryName(folder, path.filename().string());
    const int fd = MakeTemporary(name.data());
    if (fd < 0) {
        const int err = errno;
        return mayWriteInPlace(err) ? WriteInPlace(path.string(), bytes, error) : Fail(error, err);
    }
    if (exists) {
        (void)::fchmod(fd, old.st_mode & 07777);
        (void)::fchown(fd, old.st_uid, old.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    int err = WriteAndClose(fd, bytes);
    if (err == 0 && ::rename(name.c_str(), path.c_str()) != 0) err = errno;
    if (err == 0) {
        SyncFolder(folder);
        return true;
    }
    // A temporary file that stays is named, so that it can be removed by hand.
    std::string leftover;
    if (RemoveFile(name.c_str()) != 0)
        leftover = "; the temporary file " + name + " could not be removed: " + std::strerror(errno);
    if (mayWriteInPlace(err)) {
        if (WriteInPlace(path.string(), bytes, error)) return true;
        if (error) *error += leftover;
        return false;
    }
    return Fail(error, 0, std::strerror(err) + leftover);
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
        if (n <= 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (err != 0) return Fail(error, err);
    if (bytes) *bytes = std::move(text);
    return true;
}

ScopedFileCalls::ScopedFileCalls(FileCalls calls) : previous_(std::move(Calls())) { Calls() = std::move(calls); }

ScopedFileCalls::~ScopedFileCalls() { Calls() = std::move(previous_); }

}  // namespace velmora
