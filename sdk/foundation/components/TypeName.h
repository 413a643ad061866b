#pragma once
// Short (namespace-free) names of C++ types, as log lines and error texts show them.
#include <string>
#include <typeinfo>

namespace Quorvin::SDK::Utilities {

class TypeName {
public:
    /// The demangled name without namespaces or enclosing classes ("Foo" for "a::b::Foo").
    static std::string Short(const std::type_info& type);
    /// The short name of the declared type T.
    template <class T> static std::string Of() { return Short(typeid(T)); }
    /// The short name of the run-time class of an object.
    template <class T> static std::string OfObject(const T& object) { return Short(typeid(object)); }
};

}  // namespace Quorvin::SDK::Utilities
