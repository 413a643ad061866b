/*
 * Performs one blocking HTTP GET on a fresh libcurl handle and returns the outcome as a CurlResult
 * without throwing on transfer errors. While easyPerform runs, libcurl calls OnData to collect the
 * body and OnProgress to publish the fraction and poll the abort flag, both on the calling thread
 * through a Context on its stack. The caller's atomics must therefore outlive the call.
 */
#include "platform/services/http/CurlTransfer.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/services/http/CurlLibrary.h"

namespace eng {
namespace {

// Bodies beyond this size end the transfer with an error.
constexpr std::size_t kMaxBody = 32u * 1024u * 1024u;

struct Context {
    std::string body;
    const std::atomic<bool>* abort = nullptr;
    std::atomic<float>* progress = nullptr;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<Context*>(user);
    size_t n = size * count;
    // Checked before appending, so the body can reach exactly 32 MiB but not pass it.
    if (ctx->body.size() + n > kMaxBody) {
        ctx->tooLarge = true;
        // Returning fewer bytes than were delivered makes libcurl end the transfer with a write
        // error.
        return 0;
    }
    ctx->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* ctx = static_cast<Context*>(user);
    // The total is 0 while the length is unknown; the fraction then keeps its last value.
    if (ctx->progress && dlTotal > 0)
        ctx->progress->store(std::min(1.0f, static_cast<float>(dlNow) / static_cast<float>(dlTotal)));
    // A non-zero return makes easyPerform stop with CURLE_ABORTED_BY_CALLBACK.
    return ctx->abort && ctx->abort->load() ? 1 : 0;
}

}  // namespace

bool CurlTransfer::IsHttpUrl(const std::string& text) {
    std::string head = text.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

CurlResult CurlTransfer::Get(const std::string& url, double timeoutSeconds, const std::atomic<bool>* abort,
                             std::atomic<float>* progress) {
    CurlResult result;
    if (!IsHttpUrl(url)) {
        result.error = "Unsupported URL: " + url;
        return result;
    }
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) {
        result.error = CurlLibrary::LoadError();
        return result;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        result.error = "Cannot create an HTTP request";
        return result;
    }
    Context ctx;
    ctx.abort = abort;
    ctx.progress = progress;
    char errorText[CURL_ERROR_SIZE] = {0};
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 0;
    // libcurl takes 0 as "no limit", so 0.0004 s, which truncates to 0 ms, is raised to 1 ms. A
    // zero or negative argument does mean no limit.
    if (timeoutSeconds > 0 && timeoutMs < 1) timeoutMs = 1;
    lib->easySetopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for time-outs, which is needed when transfers run on
    // several threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl sees only the first URL; this holds redirects to the same two schemes.
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &ctx);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &ctx);
    // libcurl leaves progress callbacks off by default; without this line the abort flag would not
    // be polled.
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = lib->easyPerform(curl);
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.statusCode);
    lib->easyCleanup(curl);
    if (code != CURLE_OK) {
        // Tested first, because libcurl itself would report only a generic write error.
        if (ctx.tooLarge) {
            result.error = "Response body too large";
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            result.error = "Request aborted";
        } else {
            // libcurl may leave the buffer empty, in which case the general text for the code is
            // used.
            result.error = errorText[0] ? errorText : lib->easyStrerror(code);
        }
        return result;
    }
    result.body = std::move(ctx.body);
    if (progress) progress->store(1.0f);
    // An HTTP error still counts as a completed transfer: a 404 keeps its body and status and gets
    // the error "HTTP 404".
    if (result.statusCode >= 400) result.error = fmt::format("HTTP {}", result.statusCode);
    return result;
}

}  // namespace eng
