#pragma once
// Whether the banner advert shows on the current screen: after every screen transition and,
// once the root is ready, whenever a modal panel opens or closes. The screens are the remote
// list "BannerScreens" (default "Merge,MergeAlbum,PetJump"), matched as whole words without
// regard to case, or "*" anywhere for every screen. A screen not yet named (empty) matches only
// "*". Main thread.
#include <string>

class BannerDecision {
public:
    static constexpr const char* kBannerScreensKey = "BannerScreens";
    static constexpr const char* kDefaultBannerScreens = "Merge,MergeAlbum,PetJump";

    /// The list holds "*" or the screen as a whole word (case ignored); an empty screen only "*".
    static bool IsBannerScreen(const std::string& bannerScreens, const std::string& screen);
    /// No match: the banner is withdrawn. A match with no modal panel open: the banner is
    /// requested and the manager told no panel shows; with one open: only told a panel shows.
    static void UpdateBanner();
};
