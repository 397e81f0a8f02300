/*
 * Makes preview file names and writes generated bytes to disk. MicrosecondCounter gives a strictly
 * rising number that PreviewFileName wraps into a name. WriteNewPrivateFile makes a fresh file
 * only its owner can use and removes it on any failure. WriteWholeFile hands a Qt path to
 * ReplaceFileContents and turns its reason back into a QString.
 */
#include "mainwindow/OutputFiles.h"

#include "model/WholeFiles.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

std::uint64_t MicrosecondCounter() {
    static std::uint64_t last = 0;
    auto now = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
    // If two calls both read 1000 in the same microsecond, they return 1000 and then 1001; if the
    // clock steps back, the counter keeps rising from the last value.
    last = now > last ? now : last + 1;
    return last;
}

std::string PreviewFileName(std::uint64_t counter) {
    return "Velmora-" + std::to_string(counter) + ".html";
}

bool WriteNewPrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        return false;
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return fail(errno);
    // errno is taken at once, before close can change it.
    int err = velmora::WriteAllAndSync(fd, bytes) ? 0 : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(path.c_str());
        return fail(err);
    }
    return true;
}

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error) {
    std::string reason;
    // An existing file in a folder that takes no new file is written in place.
    const bool ok = ReplaceFileContents(QFile::encodeName(path).toStdString(), bytes, &reason,
                                        DirectWrite::WhenFolderIsLocked);
    if (!ok && error) *error = QString::fromLocal8Bit(reason.c_str());
    return ok;
}

}  // namespace velmora
