#include "ui/graphics/page.h"

#include <cmath>

namespace juvor {

int pageUnits(long double position)
{
    if (std::isless(std::abs(position), static_cast<long double>(kPageLimit)))
        return static_cast<int>(position);
    return std::isless(position, 0.0L) ? -kPageLimit : kPageLimit;
}

} // namespace juvor
