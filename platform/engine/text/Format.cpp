/*
 * Expands composite format strings in one left-to-right pass. FormatList copies literal text,
 * parses an item's index, alignment and format at each opening brace, and asks that argument's
 * ToText for its text, which it then pads. ToText picks the conversion by the kind recorded when
 * the FormatArg was built. Malformed input throws from the middle of the pass, so no partial text
 * is returned.
 */
#include "platform/engine/text/Format.h"

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/text/NumberFormat.h"

namespace eng {
namespace {

const char* const kBadFormat = "Input string was not in a correct format.";
const char* const kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// Stops the digit loops long before an int can overflow: a value below 1000000 takes one more
// digit at most, so it ends no higher than 9999999.
constexpr int kLimit = 1000000;

[[noreturn]] void Fail() { throw FormatException(kBadFormat); }

}  // namespace

std::string FormatArg::ToText(std::string_view f) const {
    switch (kind_) {
    case Kind::Bool: return int_ != 0 ? "True" : "False";
    case Kind::Char: return std::string(1, char_);
    // The constructor widened the value to 64 bits; it is narrowed to its own width again because
    // hexadecimal output depends on it. Bool, Char and Text ignore the item format.
    case Kind::Signed:
        if (bits_ == 64) return NumberFormat::Format(int_, f);
        if (bits_ == 32) return NumberFormat::Format(static_cast<int32_t>(int_), f);
        if (bits_ == 16) return NumberFormat::Format(static_cast<int16_t>(int_), f);
        return NumberFormat::Format(static_cast<int8_t>(int_), f);
    case Kind::Unsigned:
        if (bits_ == 64) return NumberFormat::Format(uint_, f);
        if (bits_ == 32) return NumberFormat::Format(static_cast<uint32_t>(uint_), f);
        if (bits_ == 16) return NumberFormat::Format(static_cast<uint16_t>(uint_), f);
        return NumberFormat::Format(static_cast<uint8_t>(uint_), f);
    case Kind::Float: return NumberFormat::Format(float_, f);
    case Kind::Double: return NumberFormat::Format(double_, f);
    case Kind::Text: return std::string(text_);
    case Kind::Object: return render_(object_, f);
    }
    return {};
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        char ch = 0;
        while (pos < len) {
            ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') ++pos;
                else Fail();
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so that pos >= len after the loop can only mean
                    // that the text has ended.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos >= len) break;
        ++pos;  // past '{'
        if (pos == len || (ch = format[pos]) < '0' || ch > '9') Fail();
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (++pos == len) Fail();
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kLimit);
        // Checked before the alignment and format are read, so a bad index is reported ahead of
        // errors later in the same item.
        if (static_cast<size_t>(index) >= args.size()) throw FormatException(kBadIndex);
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) Fail();
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                if (++pos == len) Fail();
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') Fail();
            do {
                width = width * 10 + (ch - '0');
                if (++pos == len) Fail();
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kLimit);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        std::string itemFormat;
        if (ch == ':') {
            ++pos;
            while (true) {
                if (pos == len) Fail();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') ++pos;
                    else Fail();
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        // Leaves pos on the closing brace, as in an item without a format, so that
                        // the one step past it below serves both.
                        --pos;
                        break;
                    }
                }
                itemFormat += ch;
            }
        } else if (ch != '}') {
            Fail();
        }
        ++pos;  // past '}'
        std::string text = args[static_cast<size_t>(index)].ToText(itemFormat);
        // The width is a minimum and longer text is never cut: 42 under {0,5} gets three spaces in
        // front, under {0,-5} three behind.
        size_t pad = static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
        if (!leftJustify) out.append(pad, ' ');
        out += text;
        if (leftJustify) out.append(pad, ' ');
    }
    return out;
}

}  // namespace eng
