#pragma once

// Work of a few milliseconds shared among threads: the parts of a picture compressed at once, a file read
// while its first bytes are walked.
//
// A new thread is often started on the processor of the thread that made it, and waits there until that
// one blocks, so that the parts run one after the other after all. Each helper thread here is therefore
// kept off the caller's processor, and the helpers off each other's where there are processors enough
// (each gets a group of its own); within its group the system places it as usual.

#include <cstddef>
#include <functional>

namespace orrelis {

// Runs work(k) for every part k < parts: part 0 on the calling thread, each other on a helper thread,
// and returns when all are done. A part whose thread cannot be had runs on the calling thread, before
// part 0 (so that a part 0 that waits for another's results finds them there).
void SideBySide(std::size_t parts, const std::function<void(std::size_t)>& work);

// The same in two steps: every part's `first`, then `between` once on the calling thread, then every
// part's `second`, each part on the same thread for both steps (what a part's first step left in its
// processor's caches is still there for its second).
void SideBySide(std::size_t parts, const std::function<void(std::size_t)>& first, const std::function<void()>& between,
                const std::function<void(std::size_t)>& second);

} // namespace orrelis
