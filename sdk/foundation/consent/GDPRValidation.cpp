/*
 * Asks a configured address whether a request counts as coming from the EEA and passes the answer
 * to a callback. GDPRStatusCheck starts the coroutine, which builds the URL, waits across frames
 * and has GDPRResponse read the body. The base URL is shared state, so it has to be set before a
 * check starts.
 */
#include "sdk/foundation/consent/GDPRValidation.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/text/JsonReader.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads::Utilities {
namespace {

struct GDPRValidationUrl {
    std::string url;
};
std::string& BaseUrlSetting() { return eng::RunState<GDPRValidationUrl>().url; }

}  // namespace

GDPRResponse GDPRResponse::FromJson(std::string_view body) {
    if (eng::JsonReader::NestingDepth(body) > eng::JsonReader::kMaxDepth)
        throw std::runtime_error("GDPRResponse: the answer is nested too deeply");
    // For empty or malformed text, parse throws a type derived from std::exception but not from
    // std::runtime_error, so callers need to catch the broader type.
    const nlohmann::json json = nlohmann::json::parse(body);
    if (!json.is_object()) throw std::runtime_error("GDPRResponse: the answer is not a JSON object");
    GDPRResponse response;
    auto it = json.find("is_request_in_eea_or_unknown");
    if (it != json.end() && it->is_boolean()) response.is_request_in_eea_or_unknown = it->get<bool>();
    return response;
}

const std::string& GDPRValidation::baseUrl() { return BaseUrlSetting(); }

void GDPRValidation::SetBaseUrl(std::string url) { BaseUrlSetting() = std::move(url); }

std::string GDPRValidation::RequestUrl(std::string_view publisherId) {
    return baseUrl() + "?es=2&plat=" + platform + "&v=1.0.5&pubs=" + std::string(publisherId);
}

void GDPRValidation::GDPRStatusCheck(eng::GameBehaviour* host, std::string publisherId, Callback callback) {
    if (!host) {
        eng::Log::Error("GDPRValidation.GDPRStatusCheck: no host behaviour");
        return;
    }
    host->StartTask(AdMobGDPRRequest(std::move(publisherId), std::move(callback)));
}

// The parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended between frames.
eng::Task GDPRValidation::AdMobGDPRRequest(std::string publisherId, Callback callback) {
    std::shared_ptr<eng::HttpRequest> request = eng::Services::Http().Get(RequestUrl(publisherId), kTimeoutSeconds);
    while (!request->IsDone()) co_await eng::NextFrame();

    const std::string error = request->Error();
    if (!error.empty()) {
        eng::Log::Info("GDPR Error While Sending: " + error);
        if (callback) callback(false, error);
        co_return;
    }
    const std::string body = request->Body();
    eng::Log::Info("GDPR Received: " + body);
    bool isEU = false;
    std::string readError;
    try {
        isEU = GDPRResponse::FromJson(body).is_request_in_eea_or_unknown;
    } catch (const std::exception& e) {
        readError = e.what();
        // An empty error text means success to the callback, so an exception without a message
        // gets a fixed one.
        if (readError.empty()) readError = "GDPRResponse: unreadable answer";
    }
    // Called outside the try block, so an exception thrown by the callback is not mistaken for an
    // unreadable answer.
    if (callback) callback(readError.empty() && isEU, readError);
}


}  // namespace Quorvin::SDK::Ads::Utilities

