#pragma once
// Text comparison as the runtime's culture-aware comparison orders texts in the invariant culture
// (the order of sorted names, not of stored values).
#include <string_view>

namespace eng {

class CultureCompare {
public:
    /// Negative, zero or positive as a sorts before, with or after b. Levels, each deciding only
    /// when the ones before it tie: letters without case, with white space and punctuation
    /// before digits and digits before letters, the hyphen and the apostrophe left out; then
    /// the first difference of case, lower case first; then the hyphens and apostrophes, a text
    /// without them first; then the bytes. Characters beyond ASCII sort after the ASCII letters
    /// by code point. Zero only for equal texts.
    static int Compare(std::string_view a, std::string_view b);
    /// Compare(a, b) < 0, for sorting.
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
};

}  // namespace eng
