#pragma once
// Composite formatting in the invariant culture, as stored texts and analytics expect:
//   Format("{0} and {1:F4}", true, 2.5) == "True and 2.5000"
// Items are {index[,alignment][:format]}; an index may repeat or come in any order; "{{" and
// "}}" are literal braces; a positive alignment pads on the left, a negative one on the right.
// Numbers go through NumberFormat with the item's format; bools read True/False. Other types
// take part through a member ToString(std::string_view format) or ToString(), or a free
// ToString(value) found next to the type (the way enums give their member names).
// A malformed format or an index past the arguments throws FormatException.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

namespace format_detail {
template <class T>
concept FormattableMember = requires(const T& v, std::string_view f) {
    { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept PlainMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept FreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
}  // namespace format_detail

/// One argument of Format, held for the duration of the call only.
class FormatArg {
public:
    /// Implicit from bools, characters, numbers, text and types with a ToString.
    FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}
    FormatArg(char v) : kind_(Kind::Char), char_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v) : bits_(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            int_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            uint_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(float v) : kind_(Kind::Float), float_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    template <class T>
        requires(format_detail::FormattableMember<T> || format_detail::PlainMember<T> ||
                 format_detail::FreeToString<T>) &&
                (!std::is_arithmetic_v<T>) && (!std::is_convertible_v<const T&, std::string_view>)
    FormatArg(const T& v) : kind_(Kind::Object), object_(&v), render_(&Render<T>) {}

    /// The text of the argument under an item format (empty: the default form).
    std::string ToText(std::string_view format) const;

private:
    enum class Kind { Bool, Char, Signed, Unsigned, Float, Double, Text, Object };

    template <class T>
    static std::string Render(const void* p, std::string_view f) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (format_detail::FormattableMember<T>) return f.empty() ? std::string(v.ToString()) : std::string(v.ToString(f));
        else if constexpr (format_detail::PlainMember<T>) return std::string(v.ToString());
        else return std::string(ToString(v));
    }

    Kind kind_ = Kind::Text;
    int bits_ = 64;
    char char_ = 0;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    float float_ = 0;
    double double_ = 0;
    std::string_view text_;
    const void* object_ = nullptr;
    std::string (*render_)(const void*, std::string_view) = nullptr;
};

/// Composite formatting over a list of arguments.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

/// Composite formatting: Format("{0}:{1:00}", minutes, seconds).
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

}  // namespace eng
