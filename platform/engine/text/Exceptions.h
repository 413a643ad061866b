#pragma once
// Error kinds of the value layer, named and worded as the stored
// messages and analytics read the same: format, overflow, argument and argument-out-of-range.
#include <stdexcept>
#include <string>

namespace eng {

/// Text that does not have the expected form (number text, date text, format strings).
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

/// A value that does not fit the target type.
class OverflowException : public std::runtime_error {
public:
    explicit OverflowException(const std::string& message) : std::runtime_error(message) {}
};

/// A bad argument; what() is the message followed by " (Parameter 'name')" when a name is given.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, const std::string& paramName = {})
        : std::invalid_argument(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          message_(message),
          paramName_(paramName) {}
    /// The message without the parameter name.
    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

/// An argument outside its allowed range.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& message, const std::string& paramName = {})
        : ArgumentException(message, paramName) {}
};

}  // namespace eng
