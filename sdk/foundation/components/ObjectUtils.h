#pragma once
// A null guard for required references.
#include <string>

#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/TypeName.h"

namespace Quorvin::SDK::Utilities::ObjectUtils {

/// The value unchanged when it is not none; otherwise raises NullReferenceException with
/// "expected entry not to be null: type=" and the short name of the declared type T.
template <class T>
T* ThrowIfNull(T* value) {
    if (!value) throw NullReferenceException("expected entry not to be null: type=" + TypeName::Of<T>());
    return value;
}

}  // namespace Quorvin::SDK::Utilities::ObjectUtils
