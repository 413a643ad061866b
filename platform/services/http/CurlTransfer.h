#pragma once
// A blocking HTTP GET with libcurl, for use on a background thread: a time limit, a flag that
// aborts it early, and the progress of the download.
#include <atomic>
#include <string>

namespace eng {

struct CurlResult {
    std::string error;      ///< empty on success; the transfer error or "HTTP <status>"
    long statusCode = 0;    ///< HTTP status; 0 when no answer arrived
    std::string body;
};

class CurlTransfer {
public:
    /// Runs the GET to the end, the time limit or the abort flag. `progress` (optional) gets
    /// the downloaded fraction, 0 to 1.
    static CurlResult Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>* abort = nullptr,
                          std::atomic<float>* progress = nullptr);
    /// True for URLs starting with http:// or https:// (any letter case).
    static bool IsHttpUrl(const std::string& text);
};

}  // namespace eng
