// The one signal type every automation class uses for its events, and the error event.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace m44 {

// A multicast event. Handlers are called in the order they were connected; a handler
// may disconnect itself or others while the event is being raised.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::size_t;

    Connection Connect(Handler h) {
        handlers_.emplace_back(++lastId_, std::move(h));
        return lastId_;
    }
    void Disconnect(Connection id) {
        for (auto& [hid, h] : handlers_)
            if (hid == id) h = nullptr;
    }
    void DisconnectAll() {
        for (auto& entry : handlers_) entry.second = nullptr;
    }
    bool Connected() const {
        for (const auto& entry : handlers_)
            if (entry.second) return true;
        return false;
    }
    // Raises the event. Arguments are passed by reference where the signature says so,
    // which is how handlers return values (Cancel flags and the like).
    void operator()(Args... args) {
        const std::size_t n = handlers_.size();  // handlers added while raising wait
        ++depth_;
        try {
            for (std::size_t i = 0; i < n; ++i) {
                if (handlers_[i].second) {
                    Handler h = handlers_[i].second;  // survives self-disconnection
                    h(args...);
                }
            }
        } catch (...) {
            if (--depth_ == 0) Compact();
            throw;
        }
        if (--depth_ == 0) Compact();
    }

  private:
    void Compact() {
        std::erase_if(handlers_, [](const auto& e) { return !e.second; });
    }
    std::vector<std::pair<Connection, Handler>> handlers_;
    Connection lastId_ = 0;
    int depth_ = 0;  // nested raises compact only when the outermost one ends
};

// What every class's OnError event carries across class and library boundaries.
struct ErrorEventArgs {
    long Number = 0;
    std::string Description;
    std::string Library;
    std::string ClassName;
    std::string Method;
};

using ErrorSignal = Signal<const ErrorEventArgs&>;

}  // namespace m44
