/*
 * Mirrors the points and high score of the pet-jump manager on two labels and announces a new
 * record. Reset writes the values at once and RefreshPoints counts up to them. Both share
 * highScoreBroken, which limits the announcement to one per Reset.
 */
#include "games/petjump/ui/GameScorePanel.h"

#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/VFXManager.h"
#include "shell/ui/CreditTextView.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void GameScorePanel::OnCreate() {
    ScoreNumber = GameUtils::DeepChild<CreditTextView>(GetTransform(), "ScoreNumber");
    HighScoreNumber = GameUtils::DeepChild<CreditTextView>(GetTransform(), "HighScoreNumber");
    NewHighScore = GameUtils::DeepChild<eng::Animator>(GetTransform(), "NewHighScore");
}

void GameScorePanel::Reset() {
    game = PetjumpGameManager::Instance();
    // Without a manager the labels and the record flag keep their previous values.
    if (!game) return;
    if (CreditTextView* t = ScoreNumber.Get()) t->Set(GameCurrencyType(game->GetGamePoints()), true);
    if (CreditTextView* t = HighScoreNumber.Get()) t->Set(GameCurrencyType(game->GetHighScore()), true);
    // A record that already stands at reset goes straight to the idle look, and the flag stops
    // RefreshPoints from announcing it again.
    highScoreBroken = game->IsNewHighScore();
    if (highScoreBroken)
        if (eng::Animator* a = NewHighScore.Get()) a->SetTrigger("IdleNew");
}

void GameScorePanel::RefreshPoints() {
    game = PetjumpGameManager::Instance();
    if (!game) return;
    if (CreditTextView* t = ScoreNumber.Get()) t->Set(GameCurrencyType(game->GetGamePoints()), false);
    if (CreditTextView* t = HighScoreNumber.Get()) t->Set(GameCurrencyType(game->GetHighScore()), false);
    // Fires only on the step from no record to record; later refreshes with a still higher score
    // just update the labels.
    if (game->IsNewHighScore() && !highScoreBroken) {
        eng::Animator* a = NewHighScore.Get();
        if (a) a->SetTrigger("AppearNew");
        // The effect appears at the record badge, or at the panel itself when the badge was not
        // found.
        if (VFXManager* vfx = VFXManager::Instance())
            vfx->Show("NewHighScore", a ? a->GetTransform()->Position() : GetTransform()->Position());
        highScoreBroken = true;
    }
}
