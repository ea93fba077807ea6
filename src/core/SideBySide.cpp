#include "core/SideBySide.h"

#include <latch>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace orrelis {

namespace {

// Where the helpers of one call go: the processors this thread may run on, but its own, shared out in
// groups, one for each helper (or one processor each, taken in turn, where there are fewer).
class Placement {
public:
    explicit Placement(std::size_t helpers) : helpers_(helpers) {
#if defined(__linux__)
        cpu_set_t allowed;
        if (helpers_ == 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        const int own = sched_getcpu();
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed) && cpu != own)
                others_.push_back(cpu);
#endif
    }

    // Moves helper `k` (from 0) to its group; where this thread may run on one processor alone, the
    // helper stays where the system put it.
    void Place([[maybe_unused]] std::thread& helper, [[maybe_unused]] std::size_t k) const {
#if defined(__linux__)
        const std::size_t n = others_.size();
        if (n == 0)
            return;
        cpu_set_t group;
        CPU_ZERO(&group);
        if (n < helpers_)
            CPU_SET(others_[k % n], &group);
        else
            for (std::size_t i = k * n / helpers_; i < (k + 1) * n / helpers_; ++i)
                CPU_SET(others_[i], &group);
        pthread_setaffinity_np(helper.native_handle(), sizeof group, &group); // advice: a refusal changes nothing
#endif
    }

private:
    std::size_t helpers_;
    std::vector<int> others_;
};

} // namespace

void SideBySide(std::size_t parts, const std::function<void(std::size_t)>& first, const std::function<void()>& between,
                const std::function<void(std::size_t)>& second) {
    if (parts == 0)
        return;
    std::latch firstDone(static_cast<std::ptrdiff_t>(parts));
    std::latch go(1);
    const Placement placement(parts - 1);
    std::vector<std::thread> helpers;
    std::vector<std::size_t> here; // parts without a thread of their own
    for (std::size_t k = 1; k < parts; ++k) {
        try {
            helpers.emplace_back([&, k] {
                first(k);
                firstDone.count_down();
                go.wait();
                second(k);
            });
            placement.Place(helpers.back(), k - 1);
        } catch (const std::system_error&) {
            here.push_back(k);
        }
    }
    here.push_back(0);
    for (const std::size_t k : here) {
        first(k);
        firstDone.count_down();
    }
    firstDone.wait();
    between();
    go.count_down();
    for (const std::size_t k : here)
        second(k);
    for (std::thread& helper : helpers)
        helper.join();
}

void SideBySide(std::size_t parts, const std::function<void(std::size_t)>& work) {
    SideBySide(parts, work, [] {}, [](std::size_t) {});
}

} // namespace orrelis
