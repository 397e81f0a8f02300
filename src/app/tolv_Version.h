// A five-part version number: major, minor, bug, stage and non-release.
#pragma once

#include <cstdint>
#include <string>

class tolv_Version {
public:
    // Release stage codes.
    static constexpr std::int32_t kDevelopment = 0, kAlpha = 1, kBeta = 2, kFinal = 3;

    tolv_Version(std::int32_t major, std::int32_t minor, std::int32_t bug, std::int32_t stage,
                 std::int32_t nonRelease);
    virtual ~tolv_Version() = default;

    virtual std::int32_t Bug() const { return bug; }
    // 1 when this version is lower than the given one, -1 when it is higher, 0 when equal.
    virtual int Compare(std::int32_t major, std::int32_t minor, std::int32_t bug, std::int32_t stage,
                        std::int32_t nonRelease) const;
    // "1.2", "1.2.1b4", "2.0d0", "1.2f5" ...
    virtual std::string GetAsString() const;
    virtual std::int32_t Major() const { return major; }
    virtual std::int32_t Minor() const { return minor; }
    virtual std::int32_t NonRelease() const { return nonRelease; }
    virtual std::int32_t Stage() const { return stage; }

protected:
    std::int32_t bug;
    std::int32_t major;
    std::int32_t minor;
    std::int32_t nonRelease;
    std::int32_t stage;
};
