/*
 * Stands in for an attribution backend by appending one JSON line per call, with the time, the
 * call's name and its arguments; the IsSDKStopped query writes nothing. Calls run on the caller's
 * thread. The currency is the one value remembered between calls: it is set by SetCurrencyCode and
 * copied into later events.
 */
#include "platform/services/attribution/DesktopAttribution.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/services/files/IsoTime.h"
#include "platform/services/registry/Services.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// Starts the line that the callers extend. The ordered JSON type keeps insertion order, so time
// and call come first and the arguments follow.
Json Call(const char* name) {
    Json line = Json::object();
    line["time"] = IsoTime::UtcNow();
    line["call"] = name;
    return line;
}

// Turns the pairs into an object in the given order. A repeated key keeps its first place and its
// last value: a=1 then a=2 gives a single a=2.
Json Values(const AttributionValues& values) {
    Json out = Json::object();
    for (const auto& [key, value] : values) out[key] = value;
    return out;
}

// Output stays on a single line, and invalid UTF-8 is replaced instead of raising an exception.
void Write(const Json& line) {
    TextFile::AppendLine(DesktopAttribution::FilePath(),
                         line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

std::string DesktopAttribution::FilePath() { return Application::DataFolder() + "/" + kFileName; }

void DesktopAttribution::SetIsDebug(bool debug) {
    Json line = Call("SetIsDebug");
    line["debug"] = debug;
    Write(line);
}

void DesktopAttribution::InitSDK(std::string_view devKey, std::string_view appId) {
    Json line = Call("InitSDK");
    line["dev_key"] = std::string(devKey);
    line["app_id"] = std::string(appId);
    Write(line);
}

void DesktopAttribution::StartSDK() { Write(Call("StartSDK")); }

// Constant false, so callers that check it before sending keep sending.
bool DesktopAttribution::IsSDKStopped() { return false; }

void DesktopAttribution::SetCurrencyCode(std::string_view code) {
    {
        // The lock covers only currency_, which SendEvent may read on another thread; the file
        // write happens after it is released.
        std::lock_guard lock(mutex_);
        currency_ = std::string(code);
    }
    Json line = Call("SetCurrencyCode");
    line["currency"] = std::string(code);
    Write(line);
}

void DesktopAttribution::SetSharingFilterForPartners(const std::vector<std::string>& partners) {
    Json line = Call("SetSharingFilterForPartners");
    line["partners"] = partners;
    Write(line);
}

void DesktopAttribution::SetDisableAdvertisingIdentifiers(bool disable) {
    Json line = Call("SetDisableAdvertisingIdentifiers");
    line["disable"] = disable;
    Write(line);
}

void DesktopAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    Json line = Call("SendEvent");
    line["name"] = std::string(name);
    line["values"] = Values(values);
    {
        std::lock_guard lock(mutex_);
        // The event carries the currency in force when it is sent: after a switch from USD to EUR,
        // earlier lines keep USD and later ones show EUR. While no code is set, the field is left
        // out.
        if (!currency_.empty()) line["currency"] = currency_;
    }
    Write(line);
}

void DesktopAttribution::RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                                      const AttributionValues& parameters) {
    Json line = Call("RecordCrossPromoteImpression");
    line["app_id"] = std::string(appId);
    line["campaign"] = std::string(campaign);
    line["params"] = Values(parameters);
    Write(line);
}

void DesktopAttribution::AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                                               const AttributionValues& parameters) {
    Json line = Call("AttributeAndOpenStore");
    line["app_id"] = std::string(appId);
    line["campaign"] = std::string(campaign);
    line["params"] = Values(parameters);
    Write(line);
    // The click is recorded before the browser opens. Only the app id goes into the store page
    // address; the campaign and parameters appear just in the recorded line.
    Services::Browser().OpenURL("https://play.google.com/store/apps/details?id=" + std::string(appId));
}

}  // namespace eng
