/*
 * Loads one campaign's creatives and rejects names whose ids are missing or repeated. The
 * constructor drives everything: each Load call checks ids through CheckId and then sorts, and
 * video records are turned into clips beforehand. Playable records found for the videos go into a
 * dictionary shared with the other campaigns.
 */
#include "sdk/ads/crosspromo/CampaignCreatives.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/text/CultureCompare.h"
#include "platform/engine/text/NumberParse.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"

namespace Quorvin::SDK::Ads {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at the end of a piece, else at its start; empty when neither has one.
std::string_view DigitRun(std::string_view piece) {
    size_t start = piece.size();
    while (start > 0 && IsDigit(piece[start - 1])) --start;
    // Trailing digits win: "12ab34" gives "34", while "12ab" falls through to the leading run
    // "12".
    if (start < piece.size()) return piece.substr(start);
    size_t end = 0;
    while (end < piece.size() && IsDigit(piece[end])) ++end;
    return piece.substr(0, end);
}

}  // namespace

CampaignCreatives::CampaignCreatives(CrossCampaign crossCampaign) {
    Images = Load<eng::Sprite>(crossCampaign, "Images");
    Icons = Load<eng::Sprite>(crossCampaign, "Icons");
    // Must come before the video Load, which finds only clips already registered under this
    // folder.
    BuildVideoClips(Folder(crossCampaign, "Videos"));
    Videos = Load<eng::VideoClip>(crossCampaign, "Videos");
    Banners = Load<eng::Sprite>(crossCampaign, "Banners");
    for (const Video& clip : Videos) {
        // A video without a readable playable record is still kept in Videos.
        std::optional<PlayableData> record = CrossPromoCampaigns::TryReadJson(ToString(crossCampaign), clip->name);
        if (!record) continue;
        // The key is the bare clip name, so the same name with a record in two campaigns also
        // raises.
        if (!CrossPromoCampaigns::PlayablesDict().emplace(clip->name, std::move(*record)).second)
            throw ArgumentException("An item with the same key has already been added. Key: " + clip->name);
    }
    // Banners are left out of the test, so a campaign with banners alone passes.
    if ((IsCampaignHasResources(Videos) || IsCampaignHasResources(Icons)) && !IsCampaignHasResources(Images))
        throw InvalidOperationException("Must put Images for " + ToString(crossCampaign) + " campaign");
}

void CampaignCreatives::BuildVideoClips(const std::string& folder) {
    for (const auto& text : eng::Resources::LoadAll<eng::TextAsset>(folder)) {
        std::string error;
        auto clip = eng::VideoClip::FromJson(text->Json(), text->name, &error);
        if (!clip) {
            eng::Log::Error("Cross-promotion video " + folder + "\\" + text->name + " cannot be read: " + error);
            // One unreadable record costs only its own clip; the rest of the folder still loads.
            continue;
        }
        eng::Resources::Register(folder + "\\" + text->name, clip);
    }
}

std::string CampaignCreatives::Folder(CrossCampaign crossCampaign, std::string_view path) {
    return "CrossPromotion\\" + ToString(crossCampaign) + "\\" + std::string(path);
}

int CampaignCreatives::GetCreativeId(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("-_", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view piece = name.substr(start, end - start);
        if (!piece.empty()) {
            int32_t id = 0;
            const std::string_view run = DigitRun(piece);
            // "04-create-desc" gives 4 from its first piece. In "a99999999999_5" the first run
            // does not fit 32 bits, so the search moves on and returns 5.
            if (!run.empty() && eng::NumberParse::TryParseInt32(run, id)) return id;
        }
        // After the last piece this becomes size + 1, which ends the loop.
        start = end + 1;
    }
    throw FormatException("Unable to locate ID for creative " + std::string(name));
}

bool CampaignCreatives::NameLess(const std::string& a, const std::string& b) { return eng::CultureCompare::Less(a, b); }

void CampaignCreatives::CheckId(const std::string& folder, const std::string& name, std::set<int>& seen) {
    int id = 0;
    try {
        id = GetCreativeId(name);
    } catch (const FormatException&) {
        // Raised again with the folder added, since GetCreativeId knows only the name.
        throw FormatException("Invalid creative file name: " + folder + "\\" + name +
                              ". Expecting unique numeric prefix, e.g. '04-create-desc'");
    }
    // Ids are compared as numbers, so "04-a" and "4_b" collide. The set belongs to one Load call,
    // so an image and an icon may share an id.
    if (!seen.insert(id).second)
        throw FormatException("Duplicate prefix value found (" + std::to_string(id) + ") for creative: " + folder +
                              "\\" + name);
}

}  // namespace Quorvin::SDK::Ads
