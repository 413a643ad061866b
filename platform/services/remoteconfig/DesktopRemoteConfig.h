#pragma once
// Desktop remote configuration. A fetch reads the source of ServiceSettings (a JSON file or URL;
// default content/data/remote-config.json) on a background thread after a simulated latency; a
// missing or malformed source is a failed fetch with a logged reason. Activated values are kept
// in "remote-config-active.json" in the data folder and served at the next launch before any
// fetch; a kept file that cannot be read as values is moved aside and the launch starts without.
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kActiveFileName = "remote-config-active.json";

    DesktopRemoteConfig();
    /// Aborts a download in progress and cancels every fetch and activation not yet done.
    ~DesktopRemoteConfig() override;

    std::vector<std::string> Keys() override;
    ConfigValue GetValue(std::string_view key) override;
    AsyncAction FetchAsync(std::chrono::seconds cacheExpiration) override;
    AsyncTask<bool> ActivateAsync() override;
    FetchInfo Info() override;
    void WaitIdle() override;

private:
    void EnsureLoadedLocked();
    void RunFetch(AsyncAction task, std::string source, double latency, double timeout,
                  std::chrono::seconds cacheExpiration);

    std::mutex mutex_;
    bool loaded_ = false;
    std::string activePath_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // fetched, not yet activated
    bool haveFetched_ = false;                                   // a fetch succeeded in this process
    FetchInfo info_;
    std::vector<AsyncAction> fetches_;           // handed out, maybe not done
    std::vector<AsyncTask<bool>> activations_;   // handed out, maybe not done
    std::atomic<bool> abort_{false};
    Worker worker_;  // last: destroyed (joined) before the state above
};

}  // namespace eng
