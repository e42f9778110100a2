/*
 * Tests the boundary records of G 7 against the grid sizes and the number of blocks. The tests
 * append messages to one list instead of stopping at the first fault, so the user gets all
 * findings on a record together. checkIO logs the lists and returns an index, leaving it to the
 * caller to end the run.
 */
#include "core/input/boundary_check.h"

#include "core/base/log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace juvor {
namespace {

using Faults = std::vector<std::string>;

void checkSide(const IOData& r, int MBNo, Faults& faults)
{
    const std::string side = format("side: %d\n", r.side);
    if (r.side == 0 || r.side < -3)
        faults.push_back("side have to range from -3 to +3, but not zero\n" + side);
    if (r.side > 3 && MBNo == 0)
        faults.push_back("side have to range from -3 to +3, when Multi-Block is not used\n" + side);
    // Above 3 only a joint to another block is valid. Without blocks, a side that is no joint
    // fails this test and the one before, and gets both messages.
    if (r.side > 3 && !r.isJoint())
        faults.push_back("side can never range from 4 to 10\n" + side);
    if (r.isJoint() && r.joint() > MBNo)
        faults.push_back(
            format("side minus number of Multi-Blocks can not exceed 10\nside: %d MBNo: %d\n", r.side, MBNo));
}

void checkRanges(const IOData& r, const Grid& grid, Faults& faults)
{
    if (r.a1 < 2 || r.b1 < 2)
        faults.push_back(format("a1 and b1 have to b greater than 1\na1, b1: %d, %d\n", r.a1, r.b1));
    // Equal ends pass and give a range one cell wide.
    if (r.a1 > r.a2)
        faults.emplace_back("a2 have to be greater than a1\n");
    if (r.b1 > r.b2)
        faults.emplace_back("b2 have to be greater than b1\n");

    const auto checkEnd = [&](int end, int size, std::string_view pattern) {
        if (end > size)
            faults.push_back(format(pattern, end, size) + format("a2, b2: %d, %d\n", r.a2, r.b2));
    };
    // The sign of the side plays no part in the sizes, and a joint is measured like side 1. A side
    // of 0, or one beyond 3 that is no joint, fits no branch below; checkSide has reported it
    // already.
    const int direction = r.isJoint() ? 1 : std::abs(r.side);
    if (direction == 1) {
        checkEnd(r.a2, grid.ynumber, "a2(%d) larger than ynumber(%d)\n");
        checkEnd(r.b2, grid.znumber, "b2(%d) larger than znumber(%d)\n");
    } else if (direction == 2) {
        checkEnd(r.a2, grid.xnumber, "a2(%d) larger than xnumber(%d)\n");
        checkEnd(r.b2, grid.znumber, "b2 (%d) larger than znumber (%d) \n");
    } else if (direction == 3) {
        checkEnd(r.a2, grid.xnumber, "a2(%d) larger than xnumber(%d)\n");
        checkEnd(r.b2, grid.ynumber, "b2(%d) larger than ynumber(%d)\n");
    }
}

void checkUnitVector(const IOData& r, Faults& faults)
{
    constexpr double kTolerance = 0.01;
    // Squares to 1e300, so that even three such components add up without overflow.
    constexpr double kLowestSquarable = -1e150;
    double squaredLength = 0.0;
    for (const double component : {r.unit1, r.unit2, r.unit3})
        if (component <= 1.0)
            squaredLength += square(std::max(component, kLowestSquarable));
    // The tolerance applies to the squared length: (0.6, 0.8, 0) gives 1 and passes, (0.7, 0.7, 0)
    // gives 0.98 and is refused.
    if (std::abs(squaredLength - 1.0) > kTolerance)
        faults.push_back(
            format("Incorrect components for paralell equal 2\nIncorrect Unit = %e\n", squaredLength));
}

Faults faultsOf(const IOData& r, const Grid& grid, int MBNo)
{
    Faults faults;
    if (r.type != IOData::kInflow && r.type != IOData::kOutflow)
        faults.emplace_back("type have to be 0 for inflow or 1 for outflow\n");
    checkSide(r, MBNo, faults);
    checkRanges(r, grid, faults);
    if (r.paralell < 0 || r.paralell > 2)
        faults.push_back(format("paralell must be 0,1 or 2\nparalell: %d\n", r.paralell));
    if (r.update != 0 && r.update != 1)
        faults.push_back(format("update must be 0 or 1\nupdate: %d\n", r.update));
    // The unit vector is tested for this choice alone; with 0 or 1 its components may hold
    // anything.
    if (r.paralell == 2)
        checkUnitVector(r, faults);
    return faults;
}

} // namespace

std::optional<std::size_t> checkIO(const Grid& grid, const Settings& settings)
{
    std::optional<std::size_t> firstFaulty;
    for (std::size_t index = 0; index < settings.IO.size(); ++index)
        for (const std::string& fault : faultsOf(settings.IO[index], grid, settings.MBNo)) {
            logText("Error in G 7: for wall no: %d\n%s", index + 1, fault);
            // Keeps the index of the first faulty record while the loop goes on to log the others.
            // The index counts from 0, the log from 1.
            firstFaulty = firstFaulty.value_or(index);
        }
    return firstFaulty;
}

} // namespace juvor
