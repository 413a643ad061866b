#pragma once
// The board screen as the mini-games see it: what a flight resets and reads of the board.
class IBoard {
public:
    virtual ~IBoard() = default;
    /// The board rebuilds its scene the next time it is shown.
    virtual void SetRequiredResetOnShowScene(bool value) = 0;
    /// Merges made since the last flight launch.
    virtual int MergesSinceFlight() const = 0;
    /// A flight was launched: the merges are counted from zero again.
    virtual void OnFlightLaunched() = 0;
};
