/*
 * Measures bracket depth in one flat scan, without recursion, so that Parse can turn down a
 * document before building it, and words the refusal.
 */
#include "platform/engine/text/JsonReader.h"

namespace eng {

int JsonReader::NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string JsonReader::TooDeep() {
    return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

}  // namespace eng
