/*
 * Names the consent statuses and writes a form's yes or no to the shared preferences as one answer
 * for all eleven purposes.
 */
#include "platform/services/consent/ConsentService.h"

#include "platform/engine/prefs/SharedPreferences.h"

namespace eng {

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

void ConsentService::StorePurposeConsents(bool approved) {
    SharedPreferences::Edit().PutString(kPurposeConsentsKey, approved ? "11111111111" : "00000000000").Commit();
}

}  // namespace eng
