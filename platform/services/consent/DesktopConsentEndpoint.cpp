/*
 * Answers the EU check's request locally. Handles picks out the URLs that belong here, InEEA
 * settles the flag from the setting or the remote source, and Answer builds the reply from the URL
 * and that flag. No state is kept between calls.
 */
#include "platform/services/consent/DesktopConsentEndpoint.h"

#include <algorithm>

#include "platform/services/remoteconfig/ConfigValue.h"
#include "platform/services/remoteconfig/RemoteConfigSource.h"

namespace eng {
namespace {

/// The URL without its scheme, or empty when it is not http(s).
std::string_view WithoutScheme(std::string_view url) {
    // The prefix is compared exactly, so an upper-case scheme gives an empty rest.
    for (std::string_view scheme : {"https://", "http://"})
        if (url.substr(0, scheme.size()) == scheme) return url.substr(scheme.size());
    return {};
}

}  // namespace

std::string DesktopConsentEndpoint::BaseUrl() { return std::string("https://") + kHost + kPath; }

bool DesktopConsentEndpoint::Handles(std::string_view url) {
    std::string_view rest = WithoutScheme(url);
    const std::string_view host(kHost);
    if (rest.substr(0, host.size()) != host) return false;
    rest.remove_prefix(host.size());
    // The host must end here, so a longer name that merely begins with it is not handled.
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == ':';
}

bool DesktopConsentEndpoint::InEEA(std::optional<bool> setting, const std::string& remoteSource, double timeoutSeconds) {
    // A setting of false also decides, and the source is then not loaded.
    if (setting) return *setting;
    const std::string source = remoteSource.empty() ? RemoteConfigSource::DefaultPath() : remoteSource;
    RemoteConfigValues values = RemoteConfigSource::Load(source, timeoutSeconds);
    if (!values.ok) return false;
    auto it = values.values.find(kInEEAKey);
    if (it == values.values.end()) return false;
    return ConfigValue(it->second, ValueSource::Remote).BooleanValue().value_or(false);
}

EndpointAnswer DesktopConsentEndpoint::Answer(std::string_view url, bool inEEA) {
    std::string_view rest = WithoutScheme(url);
    // The URL must be one that Handles accepts, since removing more characters than remain is
    // undefined.
    rest.remove_prefix(std::string_view(kHost).size());
    // Drops a port: ":8080/getconfig" becomes "/getconfig". With no slash everything is removed,
    // and the empty path gets the 404.
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(std::min(rest.size(), rest.find('/')));
    const std::string_view path = rest.substr(0, rest.find('?'));
    if (path != kPath) return {404, "Not Found", "HTTP 404"};
    return {200, std::string("{\"is_request_in_eea_or_unknown\":") + (inEEA ? "true" : "false") + "}", ""};
}

}  // namespace eng
