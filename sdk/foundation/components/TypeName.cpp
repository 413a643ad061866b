/*
 * Demangles a type's name through the C++ ABI and drops everything up to the last scope separator
 * outside brackets.
 */
#include "sdk/foundation/components/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Quorvin::SDK::Utilities {

std::string TypeName::Short(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free as the deleter; on failure the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        // In a::Box<b::Item> the inner "::" sits at depth 1, so the result is Box<b::Item>.
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Quorvin::SDK::Utilities
