#pragma once
// Per-renderer material values that override its materials' own, without cloning them.
#include <map>
#include <optional>
#include <string>

namespace eng {

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// The value set under the name, if any.
    std::optional<float> GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
    }
    bool IsEmpty() const { return floats_.empty(); }
    void Clear() { floats_.clear(); }

private:
    std::map<std::string, float> floats_;
};

}  // namespace eng
