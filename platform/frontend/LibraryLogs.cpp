/*
 * Installs two callbacks that reformat messages from SDL and ALSA, prefix them with the library's
 * name and pass them to the engine log.
 */
#include "platform/frontend/LibraryLogs.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/core/Log.h"

namespace eng {
namespace {

void SdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    // SDL priorities rise with severity, so whatever lies above WARN keeps this starting level.
    LogLevel level = LogLevel::Error;
    if (priority <= SDL_LOG_PRIORITY_DEBUG) level = LogLevel::Debug;
    else if (priority == SDL_LOG_PRIORITY_INFO) level = LogLevel::Info;
    else if (priority == SDL_LOG_PRIORITY_WARN) level = LogLevel::Warning;
    Log::Write(level, std::string("SDL: ") + (message ? message : ""));
}

void AlsaError(const char* file, int line, const char* function, int err, const char* format, ...) {
    // Longer reports are cut to 511 characters; vsnprintf still ends the text with a null.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    std::string message = std::string("ALSA: ") + text;
    // A code of 0 adds nothing to the message; the source position needs both file and function.
    if (err != 0) message += std::string(": ") + std::to_string(err);
    if (file && function) message += " (" + std::string(file) + ":" + std::to_string(line) + " " + function + ")";
    Log::Debug(message);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void RouteLibraryLogs() {
    SDL_LogSetOutputFunction(&SdlLog, nullptr);
    // SDL opens the same library when it looks for a sound device; the handle stays open so the
    // handler outlives every report.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    // If the symbol is missing, ALSA keeps its own handler.
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&AlsaError);
}

}  // namespace eng
