#pragma once
// One derived early-life analytics event: sent when the source event reaches a count (-1: any
// count) while the player is at most maxAgeDays days past the first launch.
#include <string>
#include <utility>

struct SpecialEventData {
    std::string _srcEvent;
    int _eventCount = 0;
    int _maxAgeDays = 0;
    std::string eventName;

    /// The pair (_srcEvent, _eventCount) the record is indexed by.
    std::pair<std::string, int> GetKey() const { return {_srcEvent, _eventCount}; }
    /// days >= 0, name is the source event, eventCount matches and the player is young enough.
    bool IsValid(const std::string& name, int eventCount, int days) const {
        return days >= 0 && name == _srcEvent && eventCount == _eventCount && _maxAgeDays >= days;
    }
};
