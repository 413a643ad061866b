/*
 * Picks the camera framing from the banner height and caches the animator; without one, the next
 * call looks again.
 */
#include "games/merge/board/MergeCamResizer.h"

#include "platform/anim/Animator.h"
#include "sdk/ads/manager/AdManager.h"

void MergeCamResizer::Fix() {
    if (!animator_) animator_ = GetComponent<eng::Animator>();
    if (eng::Animator* animator = animator_.Get())
        animator->SetInteger("Size", Quorvin::SDK::AdManager::BannerHeightBottom() <= 0 ? 1 : 2);
}
