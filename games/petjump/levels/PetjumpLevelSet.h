#pragma once
// A pet-jump level set: background colour themes and one list of rounds per series. Read from
// a JSON data asset (PetjumpLevelSetJson). The set owns its series and rounds.
#include <memory>
#include <vector>

#include "games/petjump/levels/PetJumpSeriesLevels.h"
#include "games/petjump/levels/PetjumpColorTheme.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "sdk/foundation/components/LazySequence.h"

class PetjumpLevelSet {
public:
    std::vector<PetjumpColorTheme> colorThemes;
    std::vector<std::shared_ptr<PetJumpSeriesLevels>> serieses;

    /// The rounds of every series, series by series in list order, produced one per step; each
    /// enumeration starts again from the first series.
    Quorvin::SDK::Utilities::LazySequence<std::shared_ptr<PetjumpRoundData>> GetAllRounds() const;
};
