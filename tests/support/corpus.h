// Locating the sample project files shipped beside the repository.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmora::testing {

inline std::filesystem::path CorpusDir() { return std::filesystem::path(VELMORA_CORPUS_DIR); }

// Full path of a sample file, or empty when the samples are not there.
inline std::string CorpusFile(const std::string& relative) {
    auto p = CorpusDir() / relative;
    return std::filesystem::exists(p) ? p.string() : std::string();
}

}  // namespace velmora::testing

// Skips the current test when a sample file is absent.
#define VELMORA_REQUIRE_CORPUS(var, relative)                                   \
    const std::string var = ::velmora::testing::CorpusFile(relative);           \
    if (var.empty()) GTEST_SKIP() << "sample file not available: " << relative
