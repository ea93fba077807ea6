#include "core/ByteBuffer.h"

#include <sys/mman.h>

#include <mutex>
#include <utility>

namespace orrelis {

namespace {

// The last large block freed, kept for the next one asked for that it can hold: a run that reads a file
// into a fresh buffer again and again, or draws a picture after it let go of a file's bytes, reuses
// pages that are already there instead of having the system clear new ones. At most one block, and
// none of more than KeptBlockLimit, is kept back from the system.
constexpr std::size_t KeptBlockLimit = std::size_t{64} << 20;

struct KeptBlock {
    std::mutex Guard;
    void* Block = nullptr;
    std::size_t Bytes = 0;
};

KeptBlock& Kept() {
    static KeptBlock* const kept = new KeptBlock; // never destroyed: blocks are freed up to the very end
    return *kept;
}

// The size of a large block as allocated: whole large pages, so that its tail is not left on small
// pages that fault one by one.
std::size_t LargeBlockSize(std::size_t bytes) {
    return (bytes + LargeBlockBytes - 1) / LargeBlockBytes * LargeBlockBytes;
}

} // namespace

void* AllocateBlock(std::size_t bytes) {
    if (bytes < SmallestLargeBlock)
        return ::operator new(bytes);
    {
        KeptBlock& kept = Kept();
        const std::lock_guard lock(kept.Guard);
        // A block at most twice the size asked for: not much of it lies idle.
        if (kept.Block && bytes <= kept.Bytes && kept.Bytes / 2 <= bytes)
            return std::exchange(kept.Block, nullptr);
    }
    const std::size_t size = LargeBlockSize(bytes);
    void* block = ::operator new (size, std::align_val_t{LargeBlockBytes});
    // Only advice: where large pages are off or used up, the block is backed by small pages as usual.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < SmallestLargeBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = LargeBlockSize(bytes);
    if (size <= KeptBlockLimit) {
        KeptBlock& kept = Kept();
        const std::lock_guard lock(kept.Guard);
        std::swap(kept.Block, block);
        kept.Bytes = size;
    }
    if (block)
        ::operator delete (block, std::align_val_t{LargeBlockBytes});
}

} // namespace orrelis
