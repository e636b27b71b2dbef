// Listeners that end with their owner, and dispatch that survives listeners coming and going.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace morvane {

/// Keeps a listener, timer or request alive. Dropping it cancels; it may outlive its source.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    /// The source holds `state` weakly and forgets the entry once it has expired.
    explicit Subscription(std::shared_ptr<void> state) : state(std::move(state)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

    void cancel() { state.reset(); }

private:
    std::shared_ptr<void> state;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Subscription subscribe(Listener listener) {
        std::erase_if(listeners, [](const auto& entry) { return entry.expired(); });
        auto shared = std::make_shared<Listener>(std::move(listener));
        listeners.push_back(shared);
        return Subscription(std::move(shared));
    }

    /// Calls the listeners in the order in which they came. One added meanwhile waits for the next
    /// time; one cancelled meanwhile is not called.
    void emit(Args... args) const {
        const auto snapshot = listeners;
        for (const auto& entry : snapshot) {
            if (const auto listener = entry.lock()) {
                (*listener)(args...);
            }
        }
    }

    int listenerCount() const {
        int count = 0;
        for (const auto& entry : listeners) {
            count += entry.expired() ? 0 : 1;
        }
        return count;
    }

private:
    std::vector<std::weak_ptr<Listener>> listeners;
};

}  // namespace morvane
