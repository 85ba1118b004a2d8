#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tt {

// A list of callbacks raised together. subscribe returns a token for unsubscribe.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    std::uint64_t subscribe(Callback fn) {
        subscribers_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void unsubscribe(std::uint64_t token) {
        std::erase_if(subscribers_, [token](const auto& s) { return s.first == token; });
    }
    void raise(Args... args) const {
        auto copy = subscribers_;  // a callback may unsubscribe
        for (auto& s : copy) s.second(args...);
    }
    bool empty() const { return subscribers_.empty(); }

private:
    std::vector<std::pair<std::uint64_t, Callback>> subscribers_;
    std::uint64_t next_ = 1;
};

}  // namespace tt
