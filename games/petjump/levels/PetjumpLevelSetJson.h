#pragma once
// Reads and writes pet-jump level sets as JSON with the records' field names:
//   {"colorThemes": [{"bgTopColor": [r, g, b, a], "bgMidColor": [...], "bgBottomColor": [...]}],
//    "serieses": [{"id": "Series 1", "boxProb": 0.3, "boxMax": 2, "slot": {"id": "..."},
//                  "levels": [{"barCount": 6, "speed": 6, "speedVariance": 0, "range": 1,
//                              "rangeVariance": 0, "obstacleProb": 0.3,
//                              "obstacleTypes": ["Fence", "Spikes"]}]}]}
// "obstacleTypes" is a number (the flags) or a list of member names. Every field may be left
// out (its default holds). Numbers are narrowed to float32 as the records keep them. Each
// round's seriesRef names its series.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "games/petjump/levels/PetjumpLevelSet.h"

namespace PetjumpLevelSetJson {

/// The level set of a JSON document; null with error = "<source>: <field path>: <problem>".
std::shared_ptr<PetjumpLevelSet> Read(const nlohmann::json& doc, const std::string& source, std::string& error);
/// The level set of the JSON data asset at a resource path; null, with the error logged,
/// when it is missing or malformed.
std::shared_ptr<PetjumpLevelSet> Load(const std::string& resourcePath);
/// The JSON form that Read takes back (flags as lists of names).
nlohmann::json Write(const PetjumpLevelSet& set);

}  // namespace PetjumpLevelSetJson
