/*
 * Resets the class-level state of the shell and game managers in one call, through each class's
 * own ResetStatics. ModalPanel's, for one, zeroes its panel count and clears its enable and
 * disable events, so listeners must subscribe again afterwards. A class not called here keeps its
 * static state.
 */
#include "app/shell/ResetFlowStatics.h"

#include "app/shell/AdOffers.h"
#include "app/shell/AndroidBackListener.h"
#include "app/shell/CameraStacker.h"
#include "app/shell/CommonUIManager.h"
#include "app/shell/Curves.h"
#include "app/shell/FlowManager.h"
#include "app/shell/Hider.h"
#include "app/shell/InAppMessage.h"
#include "app/shell/ModalPanel.h"
#include "app/shell/TransitionPanel.h"
#include "game/flight/CanonGameManager.h"
#include "game/merge/MergeAlbumManager.h"
#include "game/merge/MergeManager.h"
#include "game/petjump/PetjumpGameManager.h"

void ResetFlowStatics() {
    AdOffers::ResetStatics();
    AndroidBackListener::ResetStatics();
    CameraStacker::ResetStatics();
    CommonUIManager::ResetStatics();
    Curves::ResetStatics();
    FlowManager::ResetStatics();
    Hider::ResetStatics();
    InAppMessage::ResetStatics();
    ModalPanel::ResetStatics();
    TransitionPanel::ResetStatics();
    CanonGameManager::ResetStatics();
    MergeAlbumManager::ResetStatics();
    MergeManager::ResetStatics();
    PetjumpGameManager::ResetStatics();
}
