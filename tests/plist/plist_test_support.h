// Helpers shared by the property-list tests (core and Qt side).
#pragma once

#include "plist/PropertyList.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora::testing {

// "key=type:text" for every entry of a list, comma-separated.
inline std::string Entries(const tolv_PropertyList& list) {
    std::string out;
    for (int i = 1; i <= list.Count(); ++i) {
        const PropertyPtr v = list.GetItem(i);
        out += (i > 1 ? "," : "") + list.GetKey(i) + "=" + v->GetTypeAsString() + ":" + v->GetValueAsString();
    }
    return out;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}


}  // namespace velmora::testing
