#pragma once
// Assets by path: templates (builder functions), JSON data and every other asset kind content
// registers. Lookup ignores case, and "\" and "/" are the same separator. A missing path gives
// none. The registry outlives engines: content registers once at start-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class SceneObject;
class Transform;

/// Base of loadable assets.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

/// Text or JSON data loaded from content/data.
class TextAsset : public Asset {
public:
    std::string text;
    /// The text parsed as JSON; a parse error is logged and gives null.
    nlohmann::json Json() const;

private:
    friend class Resources;
    std::string unreadFile_;  // a data folder's file, read into text when first looked up
};

/// An object template: a builder making the root object (and its children) under a parent.
class Template : public Asset {
public:
    std::function<SceneObject*(Transform* parent)> build;
};

/// A load that completes one frame or more later.
class ResourceRequest {
public:
    bool IsDone() const { return done_; }
    const std::shared_ptr<Asset>& GetAsset() const { return asset_; }

private:
    friend class ResourceLoader;
    bool done_ = false;
    int frame_ = 0;
    std::string path_;
    std::shared_ptr<Asset> asset_;
};

class Resources {
public:
    static std::string Normalize(const std::string& path);
    static void Register(const std::string& path, std::shared_ptr<Asset> asset);
    static void RegisterTemplate(const std::string& path, std::function<SceneObject*(Transform*)> build);
    /// Registers every .json and .txt file below a folder as a TextAsset at its relative path
    /// without extension; a file is read when its asset is first looked up.
    static int RegisterDataFolder(const std::string& folder);

    static std::shared_ptr<Asset> LoadAsset(const std::string& path);
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    /// Every asset of the type directly or deeper inside a folder, in path order.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAllAssets(folder))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
        return out;
    }
    static std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string& folder);
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
    static bool Exists(const std::string& path);
    /// Forgets everything registered.
    static void Clear();

private:
    static void ReadIfUnread(Asset* asset);
};

/// Builds a template under a parent; its objects get OnCreate/OnEnable when the tree is complete.
SceneObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
/// Builds the template at a path; null (and an error) when there is none.
SceneObject* Instantiate(const std::string& path, Transform* parent = nullptr);

}  // namespace eng
