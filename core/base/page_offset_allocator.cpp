#include "core/base/page_offset_allocator.h"

#include <atomic>

namespace juvor {

std::size_t nextStartInPage()
{
    constexpr std::size_t kLinesInPage = PageOffsetAllocator<char>::kPage / PageOffsetAllocator<char>::kLine;
    static std::atomic<std::size_t> blocks{0};
    return blocks.fetch_add(1, std::memory_order_relaxed) % kLinesInPage * PageOffsetAllocator<char>::kLine;
}

} // namespace juvor
