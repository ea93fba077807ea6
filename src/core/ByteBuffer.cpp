#include "core/ByteBuffer.h"

#include <sys/mman.h>

namespace orrelis {

void* AllocateBlock(std::size_t bytes) {
    if (bytes < LargeBlockBytes)
        return ::operator new(bytes);
    void* block = ::operator new (bytes, std::align_val_t{LargeBlockBytes});
    // Only advice, for the whole large pages of the block (its tail keeps small pages): where large
    // pages are off or used up, the block is backed by small pages as usual.
    ::madvise(block, bytes / LargeBlockBytes * LargeBlockBytes, MADV_HUGEPAGE);
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < LargeBlockBytes)
        ::operator delete(block);
    else
        ::operator delete (block, std::align_val_t{LargeBlockBytes});
}

} // namespace orrelis
