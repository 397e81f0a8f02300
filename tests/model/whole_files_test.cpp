// Files written and read whole: a failing disk never costs the old file,
// and only regular files are read.
#include "model/WholeFiles.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using velmora::DirectWrite;
using velmora::FileCalls;
using velmora::ScopedFileCalls;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t EntryCount(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// write(2) that takes at most `room` bytes in all, then fails with ENOSPC,
// as a full disk does.
FileCalls DiskWithRoom(std::size_t room) {
    auto left = std::make_shared<std::size_t>(room);
    FileCalls calls;
    calls.write = [left](int fd, const char* data, std::size_t size) -> long {
        if (*left == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(size, *left);
        *left -= n;
        return static_cast<long>(::write(fd, data, n));
    };
    return calls;
}

struct FaultCase {
    const char* what;
    FileCalls calls;
};

std::vector<FaultCase> Faults() {
    FileCalls noProgress;
    noProgress.write = [](int, const char*, std::size_t) -> long { return 0; };
    FileCalls syncFails;
    syncFails.sync = [](int) {
        errno = EIO;
        return -1;
    };
    FileCalls noTemporary;
    noTemporary.makeTemporary = [](char*) {
        errno = EACCES;
        return -1;
    };
    return {{"full disk", DiskWithRoom(10)}, {"no progress", noProgress}, {"flush fails", syncFails},
            {"no new file", noTemporary}};
}

TEST(ReplaceFileContents, EveryFailureKeepsTheOldFileAndLeavesNothingBehind) {
    const std::string bytes(5000, 'n');
    for (const auto& fault : Faults()) {
        velmora::testing::TempDir dir;
        const std::string old = dir.Write("doc.velmora", "old content");
        const std::string fresh = (dir / "fresh.velmora").string();
        ScopedFileCalls faulty(fault.calls);
        for (const std::string& path : {old, fresh}) {
            std::string error;
            EXPECT_FALSE(velmora::ReplaceFileContents(path, bytes, &error)) << fault.what;
            EXPECT_FALSE(error.empty()) << fault.what;
        }
        EXPECT_EQ(Read(old), "old content") << fault.what;
        EXPECT_EQ(EntryCount(dir.path()), 1u) << fault.what;
    }
}

TEST(ReplaceFileContents, ReplacesTheWholeFileKeepingItsPermissions) {
    velmora::testing::TempDir dir;
    const std::string path = dir.Write("out.html", "a much longer old content that must not survive");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string bytes("<p>\r\n\0end", 9);
    std::string error;
    ASSERT_TRUE(velmora::ReplaceFileContents(path, bytes, &error)) << error;
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntryCount(dir.path()), 1u);

    fs::create_directory(dir / "folder.html");
    EXPECT_FALSE(velmora::ReplaceFileContents((dir / "folder.html").string(), bytes, &error));
    EXPECT_TRUE(fs::is_directory(dir / "folder.html"));
}

// An existing, writable file in a folder that takes no new file.
TEST(ReplaceFileContents, DirectWriteOnlyWhereTheFolderTakesNoNewFile) {
    velmora::testing::TempDir dir;
    const std::string path = dir.Write("out.html", "old");
    FileCalls locked;
    locked.makeTemporary = [](char*) {
        errno = EACCES;
        return -1;
    };
    ScopedFileCalls folderLocked(locked);
    EXPECT_FALSE(velmora::ReplaceFileContents(path, "new", nullptr));
    EXPECT_EQ(Read(path), "old");
    EXPECT_TRUE(velmora::ReplaceFileContents(path, "new", nullptr, DirectWrite::WhenFolderIsLocked));
    EXPECT_EQ(Read(path), "new");
    // No file to write in place: still a failure.
    EXPECT_FALSE(velmora::ReplaceFileContents((dir / "absent.html").string(), "new", nullptr,
                                              DirectWrite::WhenFolderIsLocked));
    EXPECT_FALSE(fs::exists(dir / "absent.html"));
    // A short write in place is reported.
    FileCalls lockedAndFull = DiskWithRoom(2);
    lockedAndFull.makeTemporary = locked.makeTemporary;
    ScopedFileCalls full(lockedAndFull);
    std::string error;
    EXPECT_FALSE(velmora::ReplaceFileContents(path, "longer", &error, DirectWrite::WhenFolderIsLocked));
    EXPECT_FALSE(error.empty());
}

// Names up to the longest a folder takes can be saved: the temporary file
// beside them gets a name that fits, is hidden and does not cut a character.
TEST(ReplaceFileContents, TheLongestNamesCanBeSaved) {
    std::string e2;  // 2 bytes per character
    for (int i = 0; i < 126; ++i) e2 += "\xC3\xA9";
    for (const std::string& name : {std::string(248, 'a'), std::string(255, 'b'), e2 + "abc", std::string("x")}) {
        velmora::testing::TempDir dir;
        const std::string path = (dir / name).string();
        std::string temporary;
        FileCalls seen;
        seen.makeTemporary = [&temporary](char* nameTemplate) {
            temporary = fs::path(nameTemplate).filename().string();
            return ::mkostemp(nameTemplate, O_CLOEXEC);
        };
        ScopedFileCalls watch(seen);
        std::string error;
        for (const char* bytes : {"first", "second"}) {
            ASSERT_TRUE(velmora::ReplaceFileContents(path, bytes, &error)) << name.size() << ": " << error;
            EXPECT_EQ(Read(path), bytes);
        }
        EXPECT_EQ(EntryCount(dir.path()), 1u);
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary[0], '.');
        // No character cut in two: what stands between the dot and the
        // unique part is a whole prefix of the name.
        const std::string kept = temporary.substr(1, temporary.size() - 8);
        EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << temporary;
        EXPECT_TRUE(kept.size() == name.size() || (static_cast<unsigned char>(name[kept.size()]) & 0xC0) != 0x80)
            << temporary;
    }
}

// A link stays a link: its target gets the bytes, made new when missing in a
// folder that exists; otherwise the write fails and nothing is made.
TEST(ReplaceFileContents, ALinkIsWrittenThroughOrTheWriteFails) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, target
        const char* written;                                      // file that gets the bytes, or null
    };
    const std::vector<Case> cases = {
        {"existing target", {{"doc", "target"}}, "target"},
        {"dangling, relative", {{"doc", "target"}}, "target"},
        {"dangling, into a subfolder", {{"doc", "sub/target"}}, "sub/target"},
        {"chain of links", {{"doc", "middle"}, {"middle", "sub/../target"}}, "target"},
        {"into a missing folder", {{"doc", "missing/target"}}, nullptr},
        {"into a missing folder through a chain", {{"doc", "middle"}, {"middle", "missing/target"}}, nullptr},
        {"loop", {{"doc", "middle"}, {"middle", "doc"}}, nullptr},
    };
    for (const Case& c : cases) {
        velmora::testing::TempDir dir;
        fs::create_directory(dir / "sub");
        if (std::string(c.what) == "existing target") dir.Write("target", "old");
        for (const auto& [name, target] : c.links) fs::create_symlink(target, dir / name);
        std::string error;
        const bool ok = velmora::ReplaceFileContents((dir / "doc").string(), "new", &error);
        EXPECT_EQ(ok, c.written != nullptr) << c.what;
        for (const auto& [name, target] : c.links) EXPECT_TRUE(fs::is_symlink(dir / name)) << c.what;
        if (c.written) {
            EXPECT_EQ(Read(dir / c.written), "new") << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
            EXPECT_FALSE(fs::exists(dir / "missing")) << c.what;
            EXPECT_EQ(EntryCount(dir.path()), c.links.size() + 1) << c.what;
        }
    }
}

// Written in place on a full disk: a file that must grow fails before any
// old byte is lost; one that shrinks needs no room and is written.
TEST(ReplaceFileContents, InPlaceOnAFullDiskKeepsTheOldFile) {
    velmora::testing::SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
    const std::string path = disk.Path("out.html");
    const std::string old(6000, 'o');
    std::ofstream(path, std::ios::binary) << old;
    disk.Fill();
    FileCalls locked;
    locked.makeTemporary = [](char*) {
        errno = EACCES;
        return -1;
    };
    ScopedFileCalls folderLocked(locked);
    std::string error;
    EXPECT_FALSE(velmora::ReplaceFileContents(path, std::string(40000, 'n'), &error, DirectWrite::WhenFolderIsLocked));
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_TRUE(Read(path) == old) << "the old file was cut";
    EXPECT_TRUE(velmora::ReplaceFileContents(path, "short", &error, DirectWrite::WhenFolderIsLocked)) << error;
    EXPECT_EQ(Read(path), "short");
}

// The sticky shared folder: an ordinary user may write another user's
// writable file there, but may not rename over it.
TEST(ReplaceFileContents, AFileThatCannotBeRenamedOverIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    velmora::testing::TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(dir / "shared");
    fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
    const std::string path = dir.Write("shared/out.html", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    if (::seteuid(65534) != 0) GTEST_SKIP() << "cannot act as an ordinary user";
    std::string refused;
    std::string error;
    const bool replaced = velmora::ReplaceFileContents(path, "never", &refused);
    const bool written = velmora::ReplaceFileContents(path, "new", &error, DirectWrite::WhenFolderIsLocked);
    if (::seteuid(0) != 0) std::abort();
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(refused.empty());
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(EntryCount(dir / "shared"), 1u);
}

// A temporary file that cannot be removed after a failure stays, and the
// failure names it so that it can be removed by hand.
TEST(ReplaceFileContents, ATemporaryFileThatCannotBeRemovedIsNamed) {
    velmora::testing::TempDir dir;
    const std::string path = dir.Write("doc.velmora", "old");
    FileCalls calls = DiskWithRoom(1);
    calls.removeFile = [](const char*) {
        errno = EPERM;
        return -1;
    };
    ScopedFileCalls failing(calls);
    std::string error;
    EXPECT_FALSE(velmora::ReplaceFileContents(path, "new", &error));
    EXPECT_EQ(Read(path), "old");
    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path() != path) leftovers.push_back(entry.path().string());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_THAT(error, ::testing::HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(error, ::testing::HasSubstr(leftovers[0]));
    EXPECT_THAT(error, ::testing::HasSubstr(std::strerror(EPERM)));
}

// A folder where entries can only be added (chattr +a) takes no temporary
// file, which could be neither renamed nor removed: a save fails and leaves
// nothing; an export writes the old file in place.
TEST(ReplaceFileContents, AFolderThatKeepsEveryEntryGetsNoTemporaryFile) {
    velmora::testing::TempDir dir;
    const std::string path = dir.Write("doc.velmora", "old");
    struct AppendOnly {
        explicit AppendOnly(const fs::path& folder) : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
            int flags = 0;
            set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                  (flags |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        }
        ~AppendOnly() {
            int flags = 0;
            if (set && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_APPEND_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        int fd;
        bool set = false;
    } appendOnly(dir.path());
    if (!appendOnly.set) GTEST_SKIP() << "the folder cannot be made append-only here";
    std::string error;
    EXPECT_FALSE(velmora::ReplaceFileContents(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
    EXPECT_TRUE(velmora::ReplaceFileContents(path, "new", &error, DirectWrite::WhenFolderIsLocked)) << error;
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(EntryCount(dir.path()), 1u);
}

TEST(ReadRegularFile, ReadsRegularFilesOnlyAndNeverWaits) {
    velmora::testing::TempDir dir;
    const std::string bytes("a\0b\r\n", 5);
    std::string read;
    std::string error;
    ASSERT_TRUE(velmora::ReadRegularFile(dir.Write("doc.velmora", bytes), &read, &error)) << error;
    EXPECT_EQ(read, bytes);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
    for (const fs::path& bad : {dir / "missing", dir.path(), dir / "pipe", dir / "link-to-pipe",
                                fs::path("/dev/null"), fs::path()}) {
        error.clear();
        EXPECT_FALSE(velmora::ReadRegularFile(bad.string(), &read, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(velmora::IsRegularFile(bad.string())) << bad;
    }
}

}  // namespace
