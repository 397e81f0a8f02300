#include "mainwindow/OutputFiles.h"

#include <QSaveFile>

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
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    int err = 0;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(path.c_str());
        return fail(err);
    }
    return true;
}

bool WriteWholeFile(const QString& path, std::string_view bytes, QString* error) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        ok = written == static_cast<qint64>(bytes.size());
    }
    if (ok) ok = file.commit();
    if (!ok) {
        if (error) *error = file.errorString();
        file.cancelWriting();
    }
    return ok;
}

}  // namespace velmora
