#pragma once
// A dotted application version of two to four non-negative parts (major.minor[.build[.revision]]).
// A missing build or revision counts as -1, so "1.2" is lower than "1.2.0".
#include <compare>
#include <optional>
#include <string>
#include <string_view>

class AppVersion {
public:
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// The version the text spells, or none when it is not 2 to 4 dot-separated whole numbers
    /// that fit in an int.
    static std::optional<AppVersion> Parse(std::string_view text);
    /// The dotted text of the parts that are present.
    std::string ToString() const;

    auto operator<=>(const AppVersion&) const = default;
};
