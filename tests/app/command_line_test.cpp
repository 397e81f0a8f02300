// build/velmora run from the command line with options that it answers
// itself, without starting the application.
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ::testing::HasSubstr;
using velmora::testing::RunProgram;
using velmora::testing::RunResult;

const std::string kApplication = VELMORA_BINARY_DIR "/velmora";

// Runs the application where no window could be shown: a platform that does
// not exist ends it at once if it ever starts the GUI.
RunResult RunWithoutDisplay(const std::vector<std::string>& args) {
    velmora::testing::TempDir dir("velmora-cli-test");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "no-such-platform");
    RunResult r = RunProgram(kApplication, args, dir.path(), 20);
    qputenv("QT_QPA_PLATFORM", platform);
    return r;
}

TEST(CommandLineTest, HelpAndVersionArePrintedWithoutAWindow) {
    ASSERT_TRUE(std::filesystem::exists(kApplication)) << "application not built: " << kApplication;
    const RunResult version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velmora " VELMORA_VERSION_STRING "\n");
    EXPECT_EQ(version.err, "");

    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const RunResult help = RunWithoutDisplay({option});
        EXPECT_EQ(help.status, 0);
        EXPECT_THAT(help.out, HasSubstr("Usage: velmora [FILE]..."));
        EXPECT_THAT(help.out, HasSubstr("--version"));
        EXPECT_EQ(help.err, "");
    }
}

}  // namespace
