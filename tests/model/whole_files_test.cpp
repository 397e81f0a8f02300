// Files written and read whole: a failing disk never costs the old file,
// and only regular files are read.
#include "model/WholeFiles.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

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
