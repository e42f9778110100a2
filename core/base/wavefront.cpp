#include "core/base/wavefront.h"

#include <thread>

namespace juvor {

void Wavefront::waitFor(int member, long bands) const
{
    // The awaited thread may have no core at all, so the wait soon offers it this one.
    constexpr int kLooksBeforeYielding = 20'000;
    int looks = 0;
    while (progress_[member].bands.load(std::memory_order_acquire) < bands) {
        if (failed_.load(std::memory_order_relaxed))
            throw PartnerThrew{};
        if (looks < kLooksBeforeYielding)
            ++looks;
        else
            std::this_thread::yield();
    }
}

} // namespace juvor
