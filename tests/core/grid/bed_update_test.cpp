/*
 * Drives bedchange, nbedchange and the replay by bed_logg on small channels, and compares the bed,
 * the log and the messages. bedchange spreads the changes of the cells to the nodes and appends a
 * block to loggfil; read back as loggfil.pre, such blocks must rebuild the same bed. The replay
 * happens in started if the file is already there, or in a direct call of bed_logg if it is put
 * there later, so the order of these steps matters. Complaints are looked up in boogie.
 */
#include "core/base/loops.h"
#include "core/grid/bed_update.h"
#include "core/grid/block_links.h"
#include "core/grid/metric.h"
#include "core/grid/start_state.h"
#include "tests/core/grid/branched_channel.h"
#include "tests/support/scratch_folder.h"

#include <gmock/gmock.h>

namespace juvor {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

// Gives a test a folder of its own, so that no loggfil.pre left by another test is replayed at the
// start.
class BedUpdate : public testing::Test {
    ScratchFolder folder_;
};

// The metric comes last, as it needs the nodes and the block links that the calls before it set
// up.
Model started(const Channel& channel, const Settings& settings = {})
{
    Model model = channel.allocated(settings);
    initial(model);
    MultiBlockInit(model.grid, model.settings, model.blocks);
    smetric(model.grid, model.blocks, model.geometry);
    return model;
}

std::vector<double> bedOf(const Grid& grid)
{
    std::vector<double> bed;
    // Goes through the columns in order on one thread: push_back could not be shared, and two beds
    // are compared element by element.
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) { bed.push_back(grid.zval(i, j, 1)); });
    return bed;
}

/// An uneven change that differs with the time.
void changeBed(Model& model, double time)
{
    // Set before bedchange, which writes the time at the head of the block.
    model.sediment.stime = time;
    forEachColumnInOrder(model.grid.cells(), [&](int i, int j) {
        model.sediment.bedlevchange[0](i, j) = 0.05 * std::sin(time + i * j);
        model.sediment.bedgrain[1](i, j) = 0.125 * j;
    });
    bedchange(model);
}

TEST_F(BedUpdate, EvenChangeMovesTheBedUnderTheSameSurfaceAndBack)
{
    Model model = started({});
    const double surface = model.grid.zval(4, 3, 6);
    model.sediment.bedlevchange[0].fill(0.1);
    bedchange(model);
    EXPECT_THAT(bedOf(model.grid), testing::Each(DoubleNear(0.1, 1e-12)));
    // The bed rises by 0.1 while the top node stays, so the water column is squeezed and not
    // lifted.
    EXPECT_NEAR(model.grid.zval(4, 3, 6), surface, 1e-12);
    EXPECT_NEAR(model.geometry.blevel(4, 3), 0.04, 1e-3);

    const std::string log = fileText("loggfil");
    EXPECT_THAT(log,
                testing::StartsWith("T  0.000000 seconds\n\na    2    2  0.100000 0.000 \na    2    3 "));
    // Takes the last change back, and does so without a block in the log.
    nbedchange(model);
    EXPECT_THAT(bedOf(model.grid), testing::Each(DoubleNear(0.0, 1e-12)));
    EXPECT_EQ(fileText("loggfil"), log);

    model.sediment.bedlevchange[0].fill(1.0);
    bedchange(model);
    // A rise of 1.0 still leaves 0.02 of water over the node.
    EXPECT_NEAR(model.grid.depth({4, 3}), 0.02, 1e-12);
}

TEST_F(BedUpdate, SmallCellsWeighMoreOnlyInTheInterior)
{
    // Cells are 1 long up to i = 4 and 4 long beyond. Node (4, 2) touches two of each kind, and a
    // short cell weighs twice as much as a long one: 2 / (2 + 2 + 1 + 1) is a third. At node (4,
    // 1) on the edge the two cells weigh the same, which gives a half.
    Model model = started({.bedNode = [](int i, int j) {
        return Vector3{i <= 4 ? 1.0 * i : 4.0 * (i - 3), 0.5 * j, 0.0};
    }});
    model.sediment.bedlevchange[0](4, 2) = 0.12;
    bedchange(model);
    EXPECT_NEAR(model.grid.zval(4, 2, 1), 0.12 / 3.0, 1e-12);
    EXPECT_NEAR(model.grid.zval(4, 1, 1), 0.12 / 2.0, 1e-12);
}

TEST_F(BedUpdate, ReplayGivesTheLoggedBedAlsoWithABranch)
{
    const BranchedChannel channel(true);
    Model first = started(channel, channel.links);
    for (const double time : {10.0, 20.0, 30.0})
        changeBed(first, time);
    // Renamed between the two starts, so that the second model finds the log of the first and
    // replays it as it starts.
    std::filesystem::rename("loggfil", "LOGGFIL.PRE");

    Model second = started(channel, channel.links);
    // The log keeps six decimals, so a block can be off by 0.5e-6, and the three blocks by 1.5e-6
    // together.
    EXPECT_THAT(bedOf(second.grid), Pointwise(DoubleNear(1.5e-6), bedOf(first.grid)));
    EXPECT_EQ(second.sediment.stime, 30.0);
    EXPECT_EQ(second.sediment.bedgrain[1](11, 3), 0.375);

    const std::vector<double> replayed = bedOf(second.grid);
    // Renewing the water levels must leave the replayed bed exactly as it is, hence the comparison
    // without a tolerance.
    renewWaterLevels(second);
    EXPECT_EQ(bedOf(second.grid), replayed);
    EXPECT_NEAR(second.geometry.m_armap(10, 3), BranchedChannel::kBranchStep, 1e-12);
}

TEST_F(BedUpdate, BlockCutOffAnywhereIsPassedOver)
{
    const Model start = started({.xnumber = 4, .ynumber = 4, .znumber = 4});
    Model run = start;
    changeBed(run, 10.0);
    // Read before the second change, so it holds one block. The second change has the same time
    // and values, so this text can stand for its block too.
    const std::string block = fileText("loggfil");
    const std::vector<double> afterOne = bedOf(run.grid);
    changeBed(run, 10.0);
    const std::vector<double> afterTwo = bedOf(run.grid);

    const auto replayed = [&](const std::string& log) {
        putFile("loggfil.pre", log);
        // A fresh copy for each log, because bed_logg moves the bed of the model it is given.
        Model model = start;
        bed_logg(model);
        return bedOf(model.grid);
    };
    // One past the last character of the last record; behind it only blanks and line ends follow.
    const std::size_t recordsEnd = block.find_last_not_of(" \n") + 1;
    for (std::size_t kept = 0; kept < recordsEnd; ++kept) {
        // A whole block and the first `kept` characters of another. Even when just the last digit
        // is missing, and the rest still reads as a number, the torn block must not count, while a
        // whole block after it must.
        const std::string torn = block + block.substr(0, kept);
        ASSERT_THAT(replayed(torn), Pointwise(DoubleNear(1e-6), afterOne)) << kept;
        ASSERT_THAT(replayed(torn + block), Pointwise(DoubleNear(1e-6), afterTwo)) << kept;
    }
    // Here only white space at the end is lost, so the second block is complete and counts.
    for (std::size_t kept = recordsEnd; kept < block.size(); ++kept)
        EXPECT_THAT(replayed(block + block.substr(0, kept)), Pointwise(DoubleNear(1e-6), afterTwo)) << kept;
    EXPECT_THAT(fileText("boogie"), HasSubstr("block 2 of 'loggfil.pre' is cut off"));
}

TEST_F(BedUpdate, HandWrittenBlockMayListFewCellsAndEndAsItLikes)
{
    for (const char* records :
         {"a 2 2 0.04 1.0\n", "a 2 2 0.04 1.0", "a    2    2  0.04 1.0", "a    2    2  0.040000 1.000 \n\n",
          "a    2    2  0.040000 1.000 \na    5    3  0.040000 1.000 \n"}) {
        Model model = Channel{}.allocated();
        putFile("loggfil.pre", std::string("T  5.000000 seconds\n\n") + records);
        bed_logg(model);
        // The corner node (1, 1) touches cell (2, 2) alone and takes its whole change, although
        // the block leaves out the other cells.
        EXPECT_NEAR(model.grid.zval(1, 1, 1), 0.04, 1e-12) << records;
    }
}

TEST_F(BedUpdate, RecordsOutsideTheGridAreSkipped)
{
    Model model = started({});
    // Written after the start, so that only the call below reads it. Three records are skipped,
    // for i, for j and for a value that is no number, and the good one after them still counts.
    putFile("loggfil.pre", "T 5 seconds\n\na 99999 2 1.0 1.0\na 3 -7 1.0 1.0\na 3 3 nan\na 2 2 0.04 1.0\n\n");
    bed_logg(model);
    EXPECT_NEAR(model.grid.zval(1, 1, 1), 0.04, 1e-12);
    EXPECT_EQ(model.grid.zval(3, 3, 1), 0.0);
    EXPECT_THAT(fileText("boogie"), HasSubstr("unreadable or outside the grid"));
}

TEST_F(BedUpdate, ANumberWithCharactersAttachedIsRefusedWithItsLine)
{
    for (const char* record : {"a 2 2 0,04 1.0\n", "a 2 2 0.04 1.0m\n"}) {
        Model model = started({});
        putFile("loggfil.pre", std::string("T 5 seconds\n\na 2 2 0.04 1.0\n\n\nT 9 seconds\n\n") + record);
        const std::optional<FatalError> error = fatalErrorOf([&] { bed_logg(model); });
        ASSERT_TRUE(error) << record;
        EXPECT_EQ(error->code(), Exit::Refused);
        EXPECT_THAT(error->what(), HasSubstr("loggfil.pre, line 8: Input error in loggfil.pre\n\""));
        EXPECT_THAT(error->what(), HasSubstr("\" is not a number"));
        std::filesystem::remove("loggfil.pre"); // the next start would replay it
    }
}

TEST_F(BedUpdate, LostRecordIsReported)
{
    Model model = started({});
    // A directory under the name of the log makes the append fail. The loss is reported in boogie,
    // and the bed moves all the same.
    std::filesystem::create_directory("loggfil");
    model.sediment.bedlevchange[0].fill(0.1);
    bedchange(model);
    EXPECT_THAT(fileText("boogie"), HasSubstr("cannot open file 'loggfil'"));
    EXPECT_THAT(bedOf(model.grid), testing::Each(DoubleNear(0.1, 1e-12)));
}

TEST_F(BedUpdate, AGridEditedOutOfShapeIsNamedAndLeftAlone)
{
    struct Case {
        Column node;
        Vector3 position;
        const char* fault;
    };
    const std::vector<Case> cases{
        {{4, 3}, {7.0, 1.0, 0.0}, "folded or left-handed in cell i=5 j=3"},
        // Just past the next grid line the cell is a bow tie whose signed area is still positive.
        {{4, 3}, {4.3, 1.0, 0.0}, "folded or left-handed in cell i=5 j=3"},
        {{4, 3}, {3.0, 1.6, 0.0}, "folded or left-handed in cell i=4 j=4"},
        {{10, 1}, {2.0, 0.0, 0.0}, "collapsed in cell i=10 j=2"},
        {{4, 3}, {3.0, 1.0, 0.3}, "node i=4 j=3: use Apply grid changes"},
        {{4, 3}, {3.0, 1.0, 9.0}, "not under water at node i=4 j=3"},
    };
    const BranchedChannel channel(true);
    for (const auto& [node, position, fault] : cases) {
        // A new model for each case, so that a node moved earlier does not add a fault of its own.
        Model model = started(channel, channel.links);
        model.grid.xval(node) = position.x;
        model.grid.yval(node) = position.y;
        model.grid.zval(node, 1) = position.z;
        model.sediment.bedlevchange[0].fill(0.1);
        // Taken after the edit and before bedchange: the bed must keep the edited shape, with
        // neither the change of 0.1 nor a repair.
        const std::vector<double> edited = bedOf(model.grid);
        bedchange(model);
        EXPECT_THAT(fileText("boogie"), HasSubstr(fault));
        EXPECT_EQ(bedOf(model.grid), edited);
    }
}

} // namespace
} // namespace juvor
