#pragma once
// Component log lines in one form: "<class>::<text> [<object>]", where class is the short name
// of the component's run-time class and text is the format with its arguments put in by
// composite formatting ({0}, {1}, ...; see eng::Format). A malformed format raises
// FormatException. Each returns the component, so calls chain.
#include <string>
#include <string_view>

#include "platform/engine/scene/Component.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/TypeName.h"

namespace Quorvin::SDK::Extensions::ComponentLoggingExtensions {

/// The line for a component and an already formatted text.
std::string LogLine(const eng::Component& component, std::string_view text);

/// Writes the line at message (info) level.
template <class T, class... Args>
T* LogMessage(T* component, std::string_view format, const Args&... args) {
    if (!component) throw NullReferenceException("LogMessage: the component is none");
    eng::Log::Info(LogLine(*component, eng::Format(format, args...)));
    return component;
}
/// Writes the line at warning level.
template <class T, class... Args>
T* LogWarning(T* component, std::string_view format, const Args&... args) {
    if (!component) throw NullReferenceException("LogWarning: the component is none");
    eng::Log::Warning(LogLine(*component, eng::Format(format, args...)));
    return component;
}
/// Writes the line at error level.
template <class T, class... Args>
T* LogError(T* component, std::string_view format, const Args&... args) {
    if (!component) throw NullReferenceException("LogError: the component is none");
    eng::Log::Error(LogLine(*component, eng::Format(format, args...)));
    return component;
}
/// Writes the line at error level, then raises NullReferenceException with the formatted text.
template <class T, class... Args>
[[noreturn]] void LogNullException(T* component, std::string_view format, const Args&... args) {
    if (!component) throw NullReferenceException("LogNullException: the component is none");
    const std::string text = eng::Format(format, args...);
    eng::Log::Error(LogLine(*component, text));
    throw NullReferenceException(text);
}

/// LogMessage with "WakingUp".
template <class T> T* LogWakingUp(T* component) { return LogMessage(component, "WakingUp"); }
/// LogMessage with "Starting".
template <class T> T* LogStarting(T* component) { return LogMessage(component, "Starting"); }
/// LogMessage with "Enabling".
template <class T> T* LogEnabling(T* component) { return LogMessage(component, "Enabling"); }
/// LogMessage with "Initializing".
template <class T> T* LogInitializing(T* component) { return LogMessage(component, "Initializing"); }
/// LogMessage with "Disabling".
template <class T> T* LogDisabling(T* component) { return LogMessage(component, "Disabling"); }
/// LogMessage with "Destroying".
template <class T> T* LogDestroying(T* component) { return LogMessage(component, "Destroying"); }

/// No effect, whatever the condition: it neither logs nor raises.
template <class T>
void Assert(T* /*component*/, bool /*condition*/, std::string_view /*message*/) {}

}  // namespace Quorvin::SDK::Extensions::ComponentLoggingExtensions
