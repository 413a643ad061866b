/*
 * Walks the rounds with two indexes held in the generator itself, passing over empty series. The
 * generator reads the set through this, so the set must outlive and stay unchanged during an
 * enumeration.
 */
#include "games/petjump/levels/PetjumpLevelSet.h"

using Quorvin::SDK::Utilities::LazySequence;

LazySequence<std::shared_ptr<PetjumpRoundData>> PetjumpLevelSet::GetAllRounds() const {
    using Round = std::shared_ptr<PetjumpRoundData>;
    return LazySequence<Round>([this] {
        return [this, series = size_t{0}, round = size_t{0}]() mutable -> std::optional<Round> {
            while (series < serieses.size()) {
                const auto& levels = serieses[series]->levels;
                if (round < levels.size()) return levels[round++];
                ++series;
                round = 0;
            }
            return std::nullopt;
        };
    });
}
