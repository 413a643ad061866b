#pragma once
// Multicast events with delegate semantics: listeners run in subscription order over a snapshot
// taken at invocation, so adding or removing during an invocation is safe and takes effect at the
// next one. An exception thrown by a listener reaches the invoker.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

/// Identifies one listener of one event; 0 is none.
using EventToken = uint64_t;

/// Unsubscribes on destruction (or Reset). Safe when the event is already gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& o) noexcept : remove_(std::exchange(o.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            remove_ = std::exchange(o.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    /// Removes the listener now.
    void Reset() {
        if (remove_) std::exchange(remove_, nullptr)();
    }
    bool IsActive() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : impl_(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a listener; the token removes exactly that listener.
    EventToken Add(Listener fn) {
        auto next = std::make_shared<List>(*impl_->list);
        EventToken id = ++impl_->lastId;
        next->push_back({id, std::move(fn)});
        impl_->list = std::move(next);
        return id;
    }
    EventToken operator+=(Listener fn) { return Add(std::move(fn)); }

    /// Removes the listener of a token; unknown tokens are ignored.
    void Remove(EventToken token) {
        auto& cur = *impl_->list;
        for (size_t i = 0; i < cur.size(); ++i) {
            if (cur[i].id == token) {
                auto next = std::make_shared<List>(cur);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                impl_->list = std::move(next);
                return;
            }
        }
    }
    void operator-=(EventToken token) { Remove(token); }

    /// Adds a listener owned by the returned subscription.
    [[nodiscard]] Subscription Subscribe(Listener fn) {
        EventToken id = Add(std::move(fn));
        std::weak_ptr<Impl> weak = impl_;
        return Subscription([weak, id] {
            if (auto impl = weak.lock()) RemoveFrom(*impl, id);
        });
    }

    /// Calls every listener present when the call starts.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = impl_->list;
        for (const auto& entry : *snapshot) entry.fn(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }
    /// A function that calls the listeners present now, as a copied delegate would.
    Listener Snapshot() const {
        std::shared_ptr<const List> snapshot = impl_->list;
        return [snapshot](Args... args) {
            for (const auto& entry : *snapshot) entry.fn(args...);
        };
    }

    size_t Count() const { return impl_->list->size(); }
    bool IsEmpty() const { return impl_->list->empty(); }
    void Clear() { impl_->list = std::make_shared<List>(); }

private:
    struct Entry {
        EventToken id;
        Listener fn;
    };
    using List = std::vector<Entry>;
    struct Impl {
        std::shared_ptr<List> list = std::make_shared<List>();
        EventToken lastId = 0;
    };

    static void RemoveFrom(Impl& impl, EventToken id) {
        auto next = std::make_shared<List>(*impl.list);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        impl.list = std::move(next);
    }

    std::shared_ptr<Impl> impl_;
};

}  // namespace eng
