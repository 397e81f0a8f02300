// Handing a file to the desktop's opener: the opener's own answer, which may
// come only after it has looked for a program, decides whether the file was
// opened, so that a desktop with no program for it is told to the user.
#include "app/ModalUi.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Starts the opener and runs the event loop until it has answered.
std::optional<bool> RunOpener(const std::string& opener, const std::string& target, int maxWaitMs) {
    std::optional<bool> answer;
    velmora::StartOpener(opener, target, maxWaitMs, [&answer](bool opened) { answer = opened; });
    QElapsedTimer timer;
    timer.start();
    while (!answer && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return answer;
}

std::string Script(const velmora::testing::TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

TEST(DesktopOpen, TheOpenersAnswerDecides) {
    velmora::testing::TempDir dir("velmora-open-test");
    const std::string seen = (dir / "seen").string();
    struct Case {
        const char* what;
        std::string opener;
        bool opened;
    };
    const Case cases[] = {
        {"handed over", Script(dir, "ok", "printf '%s' \"$1\" > '" + seen + "'; exit 0"), true},
        {"no program for it", Script(dir, "none", "exit 3"), false},
        {"the program failed", Script(dir, "failed", "echo noise >&2; exit 4"), false},
        {"no opener at all", (dir / "missing").string(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunOpener(c.opener, "file:///tmp/page%20one.html", 5000), std::optional<bool>(c.opened)) << c.what;
    }
    std::ifstream in(seen);
    std::string argument;
    std::getline(in, argument);
    EXPECT_EQ(argument, "file:///tmp/page%20one.html");
}

// An opener that stays with the program it started (a browser in the
// foreground) counts as opened once the wait is over, and is left running.
TEST(DesktopOpen, AnOpenerStillRunningAfterTheWaitCountsAsOpened) {
    velmora::testing::TempDir dir("velmora-open-test");
    const std::string done = (dir / "done").string();
    const std::string opener = Script(dir, "slow", "sleep 1; touch '" + done + "'");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunOpener(opener, "file:///tmp/x.html", 200), std::optional<bool>(true));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(std::filesystem::exists(done));
    for (int i = 0; i < 50 && !std::filesystem::exists(done); ++i) ::usleep(100 * 1000);
    EXPECT_TRUE(std::filesystem::exists(done));
}

}  // namespace
