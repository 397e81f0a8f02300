// Template folder listing and name resolution, and the writing of preview and
// export files.
#include "mainwindow/OutputFiles.h"
#include "mainwindow/TemplatesFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Binary mode keeps the bytes exactly as given, and the default output mode truncates, so the file
// ends up holding only s.
void WriteText(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary);
    out << s;
}

// Reads the whole file in binary so CR LF pairs, embedded NULs and non-UTF-8 bytes come back
// unchanged for exact comparison.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture places one entry of each kind a template folder may hold: a plain file, a non-HTML
// file, a hidden file, a subfolder with a file inside, a link to a folder, a link to a file and a
// named pipe. A file is also placed one level above the folder, so each rule of the listing and
// the lookup has an entry to test against.
class TemplatesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = fs::path(tmp.path().toStdString());
        folder = root / "Templates";
        fs::create_directories(folder / "sub");
        WriteText(folder / "Standard.html", "a");
        WriteText(folder / "notes.txt", "b");
        WriteText(folder / ".hidden.html", "c");
        WriteText(folder / "sub" / "Inner.html", "d");
        // This file lies beside the Templates folder, so "../outside.html" would reach it if a
        // name could climb out.
        WriteText(root / "outside.html", "e");
        fs::create_directory_symlink(folder / "sub", folder / "linkToFolder");
        fs::create_symlink(folder / "Standard.html", folder / "Linked.html");
        // A FIFO is neither a regular file nor a folder; opening it for reading could block, so it
        // must be filtered out rather than read.
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    }
    QTemporaryDir tmp;
    fs::path root, folder;
};

// Linked.html is listed because it resolves to a regular file, while the hidden file, sub,
// linkToFolder and pipe are not; the byte order puts uppercase before lowercase, so "notes.txt"
// comes after "Standard.html".
TEST_F(TemplatesFolderTest, ListsOnlyVisiblePlainFilesSortedByName) {
    EXPECT_THAT(velmora::ListTemplateFiles(folder), ElementsAre("Linked.html", "Standard.html", "notes.txt"));
}

// A missing path, a path to a regular file and an empty path each give an empty list rather than
// an error.
TEST_F(TemplatesFolderTest, MissingOrNonFolderGivesNoTemplates) {
    EXPECT_THAT(velmora::ListTemplateFiles(root / "absent"), IsEmpty());
    EXPECT_THAT(velmora::ListTemplateFiles(folder / "Standard.html"), IsEmpty());
    EXPECT_THAT(velmora::ListTemplateFiles(fs::path()), IsEmpty());
}

TEST_F(TemplatesFolderTest, NameResolvesOnlyToAFileDirectlyInside) {
    auto found = velmora::FindTemplateFile(folder, "Standard.html");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, folder / "Standard.html");
    // Each name is refused: empty and dot entries, a subfolder, the pipe, an absent file, a parent
    // escape, a nested path, an absolute path, a link to a folder, and a 15-byte name whose
    // embedded NUL would leave "Standard.html" if the name were cut at the NUL.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "sub", "pipe", "missing.html", "../outside.html",
                                   "sub/Inner.html", "/etc/passwd", "linkToFolder",
                                   std::string("Standard.html\0x", 15)}) {
        EXPECT_FALSE(velmora::FindTemplateFile(folder, name).has_value()) << "name: " << name;
    }
    EXPECT_FALSE(velmora::FindTemplateFile(fs::path(), "Standard.html").has_value());
}

// The 16-digit value checks that the counter is printed in full decimal and not cut to 32 bits;
// the test also requires two back-to-back counter readings to strictly increase, so that
// successive preview names differ.
TEST(PreviewFileNameTest, CounterInDecimalDigits) {
    EXPECT_EQ(velmora::PreviewFileName(0), "Velmora-0.html");
    EXPECT_EQ(velmora::PreviewFileName(1234567890123456ULL), "Velmora-1234567890123456.html");
    auto a = velmora::MicrosecondCounter();
    auto b = velmora::MicrosecondCounter();
    EXPECT_LT(a, b);
}

class WriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dir = fs::path(tmp.path().toStdString());
    }
    QTemporaryDir tmp;
    fs::path dir;
    // The 13 bytes mix a lone non-UTF-8 byte, a UTF-8 pair, CR LF and a NUL, so any text
    // conversion or C-string handling would change what is read back.
    const std::string bytes = std::string("<p>\xE9t\xC3\xA9\r\n\0end", 13);
};

TEST_F(WriteFileTest, NewPrivateFileHoldsTheBytesForItsOwnerOnly) {
    fs::path p = dir / "Velmora-1.html";
    std::string error;
    ASSERT_TRUE(velmora::WriteNewPrivateFile(p, bytes, &error)) << error;
    EXPECT_EQ(ReadText(p), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // Masking with 0777 compares only the permission bits, ignoring the file-type bits that
    // st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// An existing name is refused with an error message and its old content stays; a dangling link is
// refused rather than followed; a missing parent folder fails, and a null error pointer is
// accepted.
TEST_F(WriteFileTest, NewPrivateFileNeverReusesANameOrFollowsALink) {
    fs::path existing = dir / "taken.html";
    WriteText(existing, "old");
    std::string error;
    EXPECT_FALSE(velmora::WriteNewPrivateFile(existing, bytes, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(existing), "old");

    fs::path target = dir / "target.html";
    fs::path link = dir / "link.html";
    fs::create_symlink(target, link);  // dangling: creating through it would make target
    EXPECT_FALSE(velmora::WriteNewPrivateFile(link, bytes, nullptr));
    EXPECT_FALSE(fs::exists(target));

    EXPECT_FALSE(velmora::WriteNewPrivateFile(dir / "no" / "such.html", bytes, nullptr));
}

TEST_F(WriteFileTest, WholeFileReplacesContentExactly) {
    fs::path p = dir / "out.html";
    // The old content is longer than the new bytes, so any tail left over from a partial overwrite
    // would show in the comparison.
    WriteText(p, "a much longer old content that must not survive");
    QString error;
    ASSERT_TRUE(velmora::WriteWholeFile(QString::fromStdString(p.string()), bytes, &error)) << error.toStdString();
    EXPECT_EQ(ReadText(p), bytes);
    // Exactly one entry in the folder means no temporary file was left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A missing parent folder and a target that is a folder both fail; afterwards folder.html is the
// only entry, so no partial or temporary file remains.
TEST_F(WriteFileTest, WholeFileFailureLeavesNothingBehind) {
    QString error;
    EXPECT_FALSE(velmora::WriteWholeFile(QString::fromStdString((dir / "no" / "out.html").string()), bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    fs::create_directory(dir / "folder.html");
    EXPECT_FALSE(velmora::WriteWholeFile(QString::fromStdString((dir / "folder.html").string()), bytes, &error));
    EXPECT_TRUE(fs::is_directory(dir / "folder.html"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A folder that takes no new file, holding a file that may be written: the
// export replaces the file's content in place. Folder permissions do not bind
// root, so the write runs as an ordinary user then.
TEST_F(WriteFileTest, WholeFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    fs::create_directory(dir / "locked");
    const fs::path p = dir / "locked" / "out.html";
    WriteText(p, "old");
    // The file stays writable for everyone, so the unprivileged user can write it.
    const auto readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    // The folders keep read and search but lose write, so no entry can be created in "locked"
    // while the file inside can still be reached.
    const auto readSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(p, readWrite);
    fs::permissions(dir, fs::perms::owner_all | readSearch);
    fs::permissions(dir / "locked", readSearch);
    const bool root = ::geteuid() == 0;
    // 65534 is used here as an ordinary user id; if the switch is refused, the test is skipped
    // rather than run as root, where the permissions would not apply.
    if (root && ::seteuid(65534) != 0) GTEST_SKIP() << "cannot act as an ordinary user";
    QString error;
    const bool written = velmora::WriteWholeFile(QString::fromStdString(p.string()), bytes, &error);
    const bool otherRefused =
        !velmora::WriteWholeFile(QString::fromStdString((dir / "locked" / "new.html").string()), bytes, nullptr);
    if (root) {
        // Root must be regained before the assertions below, since a failing ASSERT returns and
        // would otherwise leave the process as the ordinary user.
        ASSERT_EQ(::seteuid(0), 0);
    }
    // Write access is given back so the temporary folder can be removed at the end.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_TRUE(written) << error.toStdString();
    EXPECT_EQ(ReadText(p), bytes);
    EXPECT_TRUE(otherRefused);
    // A single entry shows that new.html was not created and that no temporary file was left in
    // the locked folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "locked"), fs::directory_iterator()), 1);
}

}  // namespace
