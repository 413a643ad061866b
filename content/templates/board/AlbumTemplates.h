#pragma once
// The album's layout templates: one series group ("Title", "GameBG", "SliderSeriesCollection",
// "Creatures") and one creature item ("CreatureSpot", "btnOpenCreature").
namespace content {

inline constexpr const char* kAlbumSeriesGroupTemplate = "Album/SeriesGroup";
inline constexpr const char* kAlbumCreatureItemTemplate = "Album/CreatureItem";

/// Registers both templates.
void RegisterAlbumTemplates();

}  // namespace content
