// A small disk for tests of writes that run out of space: a 64 KiB tmpfs
// mounted on a fresh folder for the life of the object. Mounting needs
// privileges; when the system refuses, Mounted() is false and the test
// skips itself. The disk is always unmounted and its folder removed.
#pragma once

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <vector>

namespace velmora::testing {

class SmallDisk {
public:
    SmallDisk() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    std::string Path(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

    // Fills what is left of the disk with the file "filler".
    void Fill() const {
        const int fd = ::open(Path("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(512, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

private:
    std::string path_;
    bool mounted_ = false;
};

}  // namespace velmora::testing
