#include "core/base/wavefront.h"

namespace juvor {

void Wavefront::waitFor(int member, unsigned bands) const
{
    // The awaited thread may have no core at all, so the wait soon gives up this one.
    constexpr int kLooksBeforeSleeping = 20'000;
    const std::atomic<unsigned>& progress = progress_[member].bands;
    int looks = 0;
    for (unsigned seen = progress; seen < bands; seen = progress) {
        if (looks < kLooksBeforeSleeping)
            ++looks;
        else
            progress.wait(seen);
    }
}

void Wavefront::publish(int member, unsigned bands)
{
    progress_[member].bands = bands;
    progress_[member].bands.notify_all();
}

} // namespace juvor
