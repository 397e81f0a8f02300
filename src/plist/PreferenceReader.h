// Read access to the application's Boolean preferences, as the template
// engine needs it. The preferences object implements it.
#pragma once

#include <string>

namespace velmora {

class PreferenceReader {
public:
    virtual ~PreferenceReader() = default;
    // True only when the key holds a Boolean that is true.
    virtual bool GetBooleanPref(const std::string& key) const = 0;
};

}  // namespace velmora
