/*
 * Sets the animator's integer "Size" to 1 when the bottom banner has no height and to 2 otherwise.
 */
#include "games/merge/MergeCamResizer.h"

#include "platform/anim/Animator.h"
#include "sdk/ads/AdManager.h"

void MergeCamResizer::Fix() {
    if (!animator_) animator_ = GetComponent<eng::Animator>();
    if (eng::Animator* animator = animator_.Get())
        animator->SetInteger("Size", Quorvin::SDK::AdManager::BannerHeightBottom() <= 0 ? 1 : 2);
}
