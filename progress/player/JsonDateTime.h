#pragma once
// A UTC time for JSON records: the file time (100-ns ticks since 1601-01-01 00:00 UTC) in the
// one member "value". Converts to and from a date implicitly, both ways checked.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/time/DateTime.h"

struct JsonDateTime {
    int64_t value = 0;

    /// The value 0 (1601-01-01 00:00 UTC).
    JsonDateTime() = default;
    /// A raw file-time count.
    explicit JsonDateTime(int64_t fileTime) : value(fileTime) {}
    /// The date's UTC file time (a local date is converted to UTC first, an unspecified one is
    /// taken as UTC); throws eng::ArgumentOutOfRangeException for a date before 1601.
    JsonDateTime(const eng::DateTime& date);
    /// The UTC date of the file time; throws eng::ArgumentOutOfRangeException for a negative or
    /// too large value.
    operator eng::DateTime() const;

    /// {"value":<ticks>}.
    nlohmann::ordered_json ToJson() const;
    /// Same count.
    bool operator==(const JsonDateTime&) const = default;
};
