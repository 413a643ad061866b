/*
 * Loads libcurl at run time and hands out a table of its functions. Both public functions run Load
 * through the same once_flag, so whichever is called first does the work and later callers see its
 * outcome. A failed load is final for the process, and its reason stays in loadError.
 */
#include "platform/services/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace eng {
namespace {

// The system library, loaded once per process and never changed.
std::once_flag loadOnce;
CurlLibrary library;
bool loaded = false;
std::string loadError;

template <class F> bool Bind(void* handle, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    if (!fn) loadError = std::string("libcurl has no ") + name;
    return fn != nullptr;
}

void Load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loadError = std::string("cannot load libcurl: ") + (why ? why : "unknown error");
        return;
    }
    // The && chain stops at the first missing symbol, so loadError names that one.
    loaded = Bind(handle, "curl_easy_init", library.easyInit) && Bind(handle, "curl_easy_setopt", library.easySetopt) &&
             Bind(handle, "curl_easy_perform", library.easyPerform) &&
             Bind(handle, "curl_easy_getinfo", library.easyGetinfo) &&
             Bind(handle, "curl_easy_cleanup", library.easyCleanup) &&
             Bind(handle, "curl_easy_strerror", library.easyStrerror) &&
             Bind(handle, "curl_global_init", library.globalInit);
    // Global initialisation has to come before the first easy handle; running inside call_once
    // keeps it to a single thread.
    if (loaded) library.globalInit(CURL_GLOBAL_DEFAULT);
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    std::call_once(loadOnce, Load);
    return loaded ? &library : nullptr;
}

std::string CurlLibrary::LoadError() {
    std::call_once(loadOnce, Load);
    return loadError;
}

}  // namespace eng
