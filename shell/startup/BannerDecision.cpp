/*
 * Decides whether the current screen carries the banner advert and passes the outcome to AdOffers.
 * UpdateBanner asks for the remote list on each call and keeps no state of its own, so it can be
 * repeated after any screen or panel change. IsBannerScreen does the matching on text alone.
 */
#include "shell/startup/BannerDecision.h"

#include <cctype>

#include "shell/startup/AdOffers.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/ModalPanel.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"

namespace {

// The cast matters: the character functions are undefined for negative values other than EOF,
// which plain char can hold.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameIgnoringCase(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool BannerDecision::IsBannerScreen(const std::string& bannerScreens, const std::string& screen) {
    if (bannerScreens.find('*') != std::string::npos) return true;
    if (screen.empty() || screen.size() > bannerScreens.size()) return false;
    // A hit inside a longer word does not end the search: in "MergeAlbum,Merge" the screen "Merge"
    // fails at 0, where "A" follows, and matches at 11.
    for (size_t at = 0; at + screen.size() <= bannerScreens.size(); ++at) {
        bool equal = true;
        for (size_t i = 0; i < screen.size() && equal; ++i) equal = SameIgnoringCase(bannerScreens[at + i], screen[i]);
        if (!equal) continue;
        const size_t end = at + screen.size();
        const bool startsWord = at == 0 || !IsWordChar(bannerScreens[at - 1]) || !IsWordChar(screen.front());
        const bool endsWord = end == bannerScreens.size() || !IsWordChar(bannerScreens[end]) || !IsWordChar(screen.back());
        if (startsWord && endsWord) return true;
    }
    return false;
}

void BannerDecision::UpdateBanner() {
    const std::string screens = Quorvin::SDK::FirebaseHelper::GetString(kBannerScreensKey, kDefaultBannerScreens);
    if (!IsBannerScreen(screens, AppManager::CurrentScreen())) {
        AdOffers::HideBanner();
        return;
    }
    if (!ModalPanel::IsAnyActive()) {
        AdOffers::RequestBanner();
        AdOffers::SetModalPanelShowing(false);
    } else {
        AdOffers::SetModalPanelShowing(true);
    }
}
