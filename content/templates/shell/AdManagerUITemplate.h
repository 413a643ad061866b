#pragma once
// The advertising developer overlay ("AdManagerUI"): a nested canvas sorted above the busy panel
// with the dummy advert panel, the test-suite panel, the backup-close panel and the two dummy
// banners. Built under the canvas the app's debug UI names.
namespace content {

/// Sorting order of the overlay's canvas (the busy panel's canvas sorts at 100).
inline constexpr int kAdManagerUISortingOrder = 200;

/// Registers the overlay's template at "AdManagerUI".
void RegisterAdManagerUI();

}  // namespace content
