/*
 * Converts cross-promotion campaigns and ad actions to text, and text back to campaigns. Both
 * directions for campaigns use one name table, and parsing also takes a decimal number.
 */
#include "sdk/ads/crosspromo/CrossCampaign.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "platform/engine/text/NumberParse.h"
#include "sdk/ads/types/EnumNameTable.h"
#include "platform/engine/text/Text.h"

namespace Quorvin::SDK::Ads {
namespace {

// The position in the table is the enum value, as the parser casts the index, so the order must
// match the enum.
constexpr std::array<const char*, 7> kCampaignNames = {"None",  "Rurazu",   "Tarvel",    "Murvale",
                                                        "Pelto", "PeltoPet", "ZibbyMerge"};
constexpr std::array<const char*, 2> kActionNames = {"Impression", "Click"};


}  // namespace

std::string ToString(CrossCampaign campaign) { return Enums::detail::NameOf(campaign, kCampaignNames); }

std::string ToString(CrossAdAction action) { return Enums::detail::NameOf(action, kActionNames); }

bool TryParseCrossCampaign(std::string_view text, bool ignoreCase, CrossCampaign& out) {
    for (size_t i = 0; i < kCampaignNames.size(); ++i) {
        if (ignoreCase ? eng::Text::EqualsIgnoreCase(text, kCampaignNames[i]) : text == kCampaignNames[i]) {
            out = static_cast<CrossCampaign>(i);
            return true;
        }
    }
    // Empty text and unknown names stop here; only text starting like a number is parsed.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    int32_t value = 0;
    if (!eng::NumberParse::TryParseInt32(text, value)) return false;
    // The number is not checked against the table, so "42" succeeds with a value that has no name.
    // On failure out keeps its old value.
    out = static_cast<CrossCampaign>(value);
    return true;
}

}  // namespace Quorvin::SDK::Ads
