/*
 * Turns delimited text into number vectors and single values into text. Both splitters hand a
 * lambda to one shared cutter, which calls it for each piece in order, and the lambda appends just
 * the pieces that parse, so a bad entry shortens the result instead of raising. The ItemText
 * overloads supply the text that StringifyList joins.
 */
#include "sdk/foundation/utilities/data/GameUtilsLists.h"

#include <cmath>

#include "platform/engine/text/NumberFormat.h"
#include "platform/engine/text/NumberParse.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

template <class F>
void ForEachPiece(std::string_view text, char delimiter, F&& piece) {
    // A last piece follows the final delimiter even when nothing is left, so "1,,3" gives "1", ""
    // and "3", and empty text gives one empty piece.
    size_t start = 0;
    while (true) {
        const size_t cut = text.find(delimiter, start);
        piece(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) return;
        start = cut + 1;
    }
}

}  // namespace

std::vector<int> SplitToInts(std::string_view sNumbers, char delimiter) {
    std::vector<int> out;
    ForEachPiece(sNumbers, delimiter, [&](std::string_view piece) {
        int32_t value = 0;
        // A dropped piece leaves no gap: "1,x,3" gives {1, 3}, so later numbers move down an
        // index.
        if (eng::NumberParse::TryParseInt32(piece, value)) out.push_back(value);
    });
    return out;
}

std::vector<float> SplitToFloats(std::string_view sNumbers, char delimiter) {
    std::vector<float> out;
    ForEachPiece(sNumbers, delimiter, [&](std::string_view piece) {
        float value = 0;
        // Infinite and not-a-number readings ("NaN", "Infinity", values past the float range)
        // are dropped with the unreadable pieces: a table entry must be a finite number.
        if (eng::NumberParse::TryParseSingle(piece, value, eng::NumberStyles::Any) && std::isfinite(value))
            out.push_back(value);
    });
    return out;
}

std::string ItemText(const std::string& item) { return item; }
std::string ItemText(std::string_view item) { return std::string(item); }
std::string ItemText(const char* item) {
    // Building a std::string from a null pointer is undefined, so null raises first.
    if (!item) throw NullReferenceException("StringifyList: an item is none");
    return item;
}
std::string ItemText(int item) { return std::to_string(item); }
std::string ItemText(long long item) { return std::to_string(item); }
std::string ItemText(float item) { return eng::NumberFormat::Format(item); }
std::string ItemText(double item) { return eng::NumberFormat::Format(item); }
std::string ItemText(bool item) { return item ? "True" : "False"; }

}  // namespace Quorvin::SDK::Utilities::GameUtils
