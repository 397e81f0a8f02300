// Small helpers for the project-model tests: XML from text, project files in
// a private temporary folder, and a recorder for shown messages.
#pragma once

#include "model/Globals.h"
#include "model/Messages.h"
#include "model/rbProject.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace velmora::testing {

// A parsed XML text, read the way project files are read.
inline std::unique_ptr<pugi::xml_document> ParseXml(const std::string& text) {
    auto doc = std::make_unique<pugi::xml_document>();
    auto result = doc->load_buffer(text.data(), text.size(), rbProject::kParseOptions);
    EXPECT_TRUE(result) << result.description() << " in " << text;
    return doc;
}

// The serialised text of a node, with nothing added by the writer.
inline std::string Serialise(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}


// Installs a recording message sink and the program defaults for one test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { InitGlobalDefaults(); }

    RecordingMessageSink messages;
    ScopedMessageSink installed{&messages};
};

}  // namespace velmora::testing
