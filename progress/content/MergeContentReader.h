#pragma once
// Reads the merge content that the editor held on MergeData from JSON data assets:
//   <folder>/series: {"series": [{"id", "title", "creatures": [{"id", "title", "egg",
//                     "darkSilhouette"}], "moneyBox", "slot", "progressIcon", "headerBackground"}]}
//   <folder>/data:   {"vehicles": [{"id", "tier"}], "wings": [{"id", "tier"}], "worlds": [text],
//                     "slingshots": [text], "mergeSlotColors": [{"inner": "#RRGGBB", "outer": ...}]}
// Missing members read as empty texts, 0 or empty lists; a member of the wrong type is logged and
// read the same way. Sprite members are resource paths: the sprite registered there, else a
// placeholder sprite named after the path's last piece; an empty path is none.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/content/MergeDataSO.h"
#include "progress/content/MergeSeries.h"

class MergeContentReader {
public:
    /// The series of a series document, in document order (fresh records on every call).
    static std::vector<std::shared_ptr<MergeSeries>> ReadSeries(const nlohmann::json& doc);
    /// The data asset of a data document (fresh records on every call).
    static std::shared_ptr<MergeDataSO> ReadDataAsset(const nlohmann::json& doc);
    /// Reads <folder>/series and <folder>/data; false, logged, when either asset is missing or is
    /// not a JSON object (the outputs then hold what could be read: empty lists or none).
    static bool Load(const std::string& folder, std::vector<std::shared_ptr<MergeSeries>>& series,
                     std::shared_ptr<MergeDataSO>& data);
    /// The sprite at a resource path, a placeholder when none is registered, none for "".
    static std::shared_ptr<eng::Sprite> ResolveSprite(const std::string& path);
};
