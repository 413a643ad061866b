#pragma once
// The error kinds the SDK raises, named after the runtime errors callers tell apart. The value
// layer's kinds (format, overflow, argument) are the engine's own.
#include <stdexcept>
#include <string>

#include "platform/engine/text/Exceptions.h"

namespace Quorvin::SDK {

/// The general error kind (a missing child of the scene-graph lookup).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A required reference was none.
class NullReferenceException : public Exception {
public:
    using Exception::Exception;
};

/// An operation not valid in the current state.
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

/// A member (component) the operation needs is missing.
class MissingMemberException : public Exception {
public:
    using Exception::Exception;
};

using FormatException = eng::FormatException;
using OverflowException = eng::OverflowException;
using ArgumentException = eng::ArgumentException;
using ArgumentOutOfRangeException = eng::ArgumentOutOfRangeException;

}  // namespace Quorvin::SDK
