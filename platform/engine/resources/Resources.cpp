/*
 * Keeps one process-wide map from normalised path to asset, which registration fills and every
 * look-up goes through. Files of a data folder are registered unread, and their text is read when
 * a look-up first returns them. Asynchronous requests wait in an engine system until a later frame
 * and then take the same look-up. Instantiate finds a template and runs its builder between the
 * engine's BeginBuild and EndBuild.
 */
#include "platform/engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/text/JsonReader.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace eng {
namespace {

std::map<std::string, std::shared_ptr<Asset>>& Registry() {
    // A cache of the content's assets, immutable once registered.
    static std::map<std::string, std::shared_ptr<Asset>> registry;
    return registry;
}

}  // namespace

/// Completes asynchronous loads a frame after they were asked for.
class ResourceLoader : public EngineSystem {
public:
    static constexpr int kOrder = kResourcesOrder;
    void ProcessInput() override {
        // Works on a copy, because requests that are not yet due go back into pending during the
        // loop.
        auto list = pending;
        pending.clear();
        for (auto& r : list) {
            // A request made in frame 10 is completed by the first pass that sees frame 11 or
            // later. A missing path still completes, with a null asset.
            if (r->frame_ < Time::FrameCount()) {
                r->asset_ = Resources::LoadAsset(r->path_);
                r->done_ = true;
            } else {
                pending.push_back(r);
            }
        }
    }
    std::vector<std::shared_ptr<ResourceRequest>> pending;

    static std::shared_ptr<ResourceRequest> Make(const std::string& path) {
        auto r = std::make_shared<ResourceRequest>();
        r->path_ = path;
        r->frame_ = Time::FrameCount();
        Engine::Current().GetSystem<ResourceLoader>().pending.push_back(r);
        return r;
    }
};

nlohmann::json TextAsset::Json() const {
    // The depth is checked before parsing, so text that is too deep never reaches the parser. Both
    // failures return a JSON null, which looks the same as a text holding just null.
    if (JsonReader::NestingDepth(text) > JsonReader::kMaxDepth) {
        Log::Error("Data asset '" + name + "' is nested deeper than " + std::to_string(JsonReader::kMaxDepth) +
                   " levels");
        return nullptr;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::Error("Data asset '" + name + "' is not valid JSON: " + e.what());
        return nullptr;
    }
}

// Turns "\UI\Icons\" into "ui/icons". Only outer slashes are removed, so "a//b" keeps both, and a
// path of slashes alone becomes empty.
std::string Resources::Normalize(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char c : path) out.push_back(c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    while (!out.empty() && out.back() == '/') out.pop_back();
    size_t start = out.find_first_not_of('/');
    return start == std::string::npos ? std::string() : out.substr(start);
}

void Resources::Register(const std::string& path, std::shared_ptr<Asset> asset) {
    // The default name is the last path segment with its letter case kept: "UI\Panel" is stored
    // under "ui/panel" but named "Panel".
    if (asset && asset->name.empty()) {
        std::string p = path;
        std::replace(p.begin(), p.end(), '\\', '/');
        asset->name = p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1);
    }
    // A second registration at the same path replaces the first; holders of the earlier asset keep
    // it alive.
    Registry()[Normalize(path)] = std::move(asset);
}

void Resources::RegisterTemplate(const std::string& path, std::function<SceneObject*(Transform*)> build) {
    auto t = std::make_shared<Template>();
    t->build = std::move(build);
    Register(path, t);
}

int Resources::RegisterDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code, is_directory reports a failure as false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("Data folder '" + folder + "' is missing");
        return 0;
    }
    int count = 0;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".json" && ext != ".txt") continue;
        auto asset = std::make_shared<TextAsset>();
        asset->unreadFile_ = entry.path().string();
        // The walk builds each path from the folder's own: its name under it needs no disk look-up.
        auto rel = entry.path().lexically_relative(folder);
        // "levels/one.json" is registered as "levels/one" with the name "one". Files that differ
        // only in extension therefore share a key, and the one visited last stays.
        rel.replace_extension();
        asset->name = rel.filename().string();
        Register(rel.generic_string(), asset);
        ++count;
    }
    return count;
}

// A non-empty unreadFile_ marks a text asset as still to be read. Other asset kinds, null, and
// text assets registered with their text in place pass through unchanged.
void Resources::ReadIfUnread(Asset* asset) {
    auto* text = dynamic_cast<TextAsset*>(asset);
    if (!text) return;
    // Guards the one-time read of a text asset from any thread.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // Tested under the lock, so a thread that waited for another's read finds the text complete
    // and does not read again.
    if (text->unreadFile_.empty()) return;
    std::ifstream in(text->unreadFile_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    text->text = ss.str();
    // Also cleared when the file could not be opened: the text is then empty and no later look-up
    // tries again.
    text->unreadFile_.clear();
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    auto it = Registry().find(Normalize(path));
    if (it == Registry().end()) return nullptr;
    ReadIfUnread(it->second.get());
    return it->second;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAssets(const std::string& folder) {
    std::string prefix = Normalize(folder);
    // The slash stops "ui" from matching "ui2/icon". An empty folder leaves the prefix empty,
    // which matches every key.
    if (!prefix.empty()) prefix += '/';
    std::vector<std::shared_ptr<Asset>> out;
    // The map is sorted, so the keys sharing a prefix are adjacent: start at the first and stop at
    // the first mismatch.
    for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        ReadIfUnread(it->second.get());
        out.push_back(it->second);
    }
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) { return ResourceLoader::Make(path); }

bool Resources::Exists(const std::string& path) { return Registry().count(Normalize(path)) > 0; }

// Assets still held elsewhere survive. A pending asynchronous request looks up its path only on
// completion, so it gets null unless the path is registered again.
void Resources::Clear() { Registry().clear(); }

SceneObject* Instantiate(const Template& tmpl, Transform* parent) {
    Engine& e = Engine::Current();
    SceneObject* root = nullptr;
    e.BeginBuild(nullptr);
    Engine::Guard("template build", nullptr, [&] {
        // A template without a builder leaves root null, and the build is still closed by
        // EndBuild.
        if (tmpl.build) root = tmpl.build(parent);
    });
    e.EndBuild();
    return root;
}

SceneObject* Instantiate(const std::string& path, Transform* parent) {
    // Load casts to Template, so an asset of another kind at this path counts as missing too.
    auto t = Resources::Load<Template>(path);
    if (!t) {
        Log::Error("No template at '" + path + "'");
        return nullptr;
    }
    return Instantiate(*t, parent);
}

}  // namespace eng
