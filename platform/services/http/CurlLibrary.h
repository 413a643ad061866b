#pragma once
// libcurl, loaded at the first transfer rather than at start-up: a run that fetches nothing
// never maps it (nor the thirty libraries it brings).
#include <string>

#include <curl/curl.h>

namespace eng {

class CurlLibrary {
public:
    /// The functions of the loaded library, initialised once; null when it cannot be loaded
    /// (LoadError() says why).
    static const CurlLibrary* Get();
    static std::string LoadError();

    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
};

}  // namespace eng
