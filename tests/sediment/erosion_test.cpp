#include "core/base/loops.h"
#include "sediment/mass_balance.h"
#include "tests/sediment/reaches.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

const std::string kErodibleSand = "S 1 0.0002 0.02\nB 0 0 0 0 0\n";

TEST(ClearWaterScour, TheIterationRunsUntilErosionAndOutflowAgree)
{
    for (const double limit : {0.01, 1e-6}) {
        SCOPED_TRACE(limit);
        const ScratchFolder folder;
        Model model = flowing(flume(kErodibleSand + "I 1 0\n"));
        model.settings.conv_morph = limit;
        runSediment(model);

        const MassBalance balance = massBalance(model, 1);
        ASSERT_EQ(balance.entering(), 0.0);
        ASSERT_GT(balance.erosion, 0.0);
        EXPECT_NEAR(balance.I2, -balance.deposition, limit * balance.erosion);
        EXPECT_LT(balance.defect(), limit);
    }
}

} // namespace
} // namespace juvor
