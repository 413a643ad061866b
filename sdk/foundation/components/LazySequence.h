#pragma once
// A lazy, re-enumerable sequence: every begin() asks the factory for a fresh generator, which
// yields one item per call and nullopt at the end. Items are produced only as the caller walks.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvin::SDK::Utilities {

template <class T>
class LazySequence {
public:
    using Generator = std::function<std::optional<T>()>;
    using Factory = std::function<Generator()>;

    explicit LazySequence(Factory factory) : factory_(std::move(factory)) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(Generator next) : next_(std::make_shared<Generator>(std::move(next))) { Advance(); }
        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(const Iterator& o) const { return !current_.has_value() && !o.current_.has_value(); }

    private:
        void Advance() { current_ = next_ ? (*next_)() : std::nullopt; }
        std::shared_ptr<Generator> next_;
        std::optional<T> current_;
    };

    /// Starts a fresh enumeration.
    Iterator begin() const { return Iterator(factory_()); }
    Iterator end() const { return Iterator(); }

    /// Walks the whole sequence into a vector.
    std::vector<T> ToList() const {
        std::vector<T> out;
        for (const T& item : *this) out.push_back(item);
        return out;
    }

private:
    Factory factory_;
};

}  // namespace Quorvin::SDK::Utilities
