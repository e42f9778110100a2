/*
 * Hands out start offsets in turn, each kLine after the last and back to 0 after a page, from one
 * atomic counter.
 */
#include "core/base/staggered_storage.h"

#include <atomic>

namespace juvor {

std::size_t nextStartInPage()
{
    constexpr std::size_t kLinesInPage = StaggeredStorage<char>::kPage / StaggeredStorage<char>::kLine;
    static std::atomic<std::size_t> blocks{0};
    return blocks.fetch_add(1, std::memory_order_relaxed) % kLinesInPage * StaggeredStorage<char>::kLine;
}

} // namespace juvor
