#pragma once

#include <functional>

namespace orrelis {

// A window made the first time it is used, and kept from then on; it reads like the pointer it holds.
// Made later, it moves itself to its place and takes its size just as it would have at start-up.
template <class Window> class WindowOnFirstUse {
public:
    WindowOnFirstUse() = default;
    WindowOnFirstUse(const WindowOnFirstUse&) = delete;
    WindowOnFirstUse& operator=(const WindowOnFirstUse&) = delete;

    void MakeWith(std::function<Window*()> make) { make_ = std::move(make); }
    Window* Get() const {
        if (!window_ && make_)
            window_ = make_();
        return window_;
    }
    operator Window*() const { return Get(); }
    Window* operator->() const { return Get(); }
    bool Made() const { return window_ != nullptr; }

private:
    std::function<Window*()> make_;
    mutable Window* window_ = nullptr;
};

} // namespace orrelis
