/*
 * Builds the dialog for the settings of the flow solver: a table with a column per equation, and
 * single settings below it. addEquationRows creates the items of the table and tieWaterflow binds
 * them, both by adding the equation number to the base id of a row, so the two must leave out the
 * same cells. The tie function also keeps two marks in the model: it clears the one for a derived
 * wall roughness when that value changes, and raises the one for changed flow parameters when the
 * dialog is read.
 */
#include "ui/dialogs/waterflow_dialog.h"

#include "core/input/plain_data_sets.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/form.h"

namespace juvor {
namespace {

using namespace items;

/// To these the equation number is added.
enum EquationRow { kRelaxation = 5000, kSweeps = 5010, kBlockCorrection = 5020, kSecondOrder = 5030 };

enum Item {
    kTdma = 5050,
    kSimplec,
    kTimeStep,
    kInnerIterations,
    kWallRoughness = 5056,
    kMaxIterations = 5100
};

constexpr Interval kRelaxationFactors = {0.001, 2.0};
// Both ends are left out, as in the ranges around it, so whole counts run from 1 to 49.
constexpr Interval kSweepCounts = {0, 50};
constexpr Interval kRoughnesses = {0.0, 100.0};

/// As the heading names them.
constexpr PerEquation<std::string_view> kEquations = {"",         "x-velocity",  "y-velocity", "z-velocity",
                                                      "pressure", "kin. energy", "epsilon"};

/// The dialog's own range, within what the control file can hold, so that "control.new" keeps the value.
Interval savable(const Interval& range, char key, int number, std::size_t position = 0)
{
    // The result is no wider than either range. At an end that both share, the dialog's exclusion
    // wins.
    return range.within(asRange(plainLimits(key, number, position)));
}

void addEquationRows(std::vector<DialogItem>& list)
{
    // The numbers in columns are x positions, indexed by equation. 0 means no item there, and
    // index 0 is a mere filler, since the loop starts at kEquationU.
    const auto addRow = [&list](Point at, std::string label, const PerEquation<int>& columns, auto makeItem) {
        list.push_back(text(at, std::move(label)));
        for (int eq = kEquationU; eq <= kEquationEpsilon; ++eq)
            if (columns[eq] != 0)
                list.push_back(makeItem(eq, columns[eq]));
    };
    addRow({2, 179}, "Relaxation", {0, 71, 120, 169, 215, 263, 309}, [](int eq, int x) {
        return entry(kRelaxation + eq, {x, 180}, {23, 8});
    });
    addRow({1, 163}, "Iterations", {0, 77, 127, 177, 223, 271, 321}, [](int eq, int x) {
        return entry(kSweeps + eq, {x, 163}, {10, 8});
    });
    addRow({1, 148}, "Block-corr.", {0, 77, 125, 178, 223, 271, 321}, [](int eq, int x) {
        return checkBox(kBlockCorrection + eq, {x, 148});
    });
    // The pressure has 0 here and so gets no box, which is why tieWaterflow skips that id.
    addRow({1, 134}, "SOU ", {0, 77, 125, 178, 0, 271, 321}, [](int eq, int x) {
        return checkBox(kSecondOrder + eq, {x, 134});
    });
}

platform::DialogTemplate waterflowTemplate()
{
    // One text carries all the headings, so its blanks have to match the x positions of the rows.
    std::vector list = {
        text({1, 196}, "Equation:     x-velocity  y-velocity  z-velocity  pressure  kin. energy   epsilon")};
    addEquationRows(list);
    list.insert(list.end(), {
                                text({10, 124}, std::string(82, '-'), 27),
                                checkBox(kTdma, {15, 109}, "TDMA"),
                                checkBox(kSimplec, {91, 109}, "SIMPLEC"),
                                text({15, 89}, "Time step"),
                                entry(kTimeStep, {66, 89}, {43, 8}),
                                text({16, 77}, "Inner iter."),
                                entry(kInnerIterations, {66, 76}, {43, 8}),
                                text({9, 58}, "Wall roughness"),
                                entry(kWallRoughness, {84, 57}, {43, 8}),
                                text({12, 18}, "Max iterations", 5007),
                                entry(kMaxIterations, {79, 19}, {46, 8}),
                                button(kFlowButtons.accept, {169, 10}, "Apply"),
                                button(kFlowButtons.cancel, {224, 10}, "Cancel"),
                                button(kFlowButtons.help, {277, 10}, "Help"),
                            });
    return {.title = "Parameters for water flow calculaton", .size = {349, 206}, .items = list};
}

void tieWaterflow(Form& form, Model& model)
{
    Settings& settings = model.settings;
    for (int eq = kEquationU; eq <= kEquationEpsilon; ++eq) {
        // Position 0 is used for each equation, so all columns share the limits of the first value
        // in K 3, and likewise of K 4 for the iterations.
        form.number(kRelaxation + eq, format("Relaxation, %s", kEquations[eq]), settings.relax[eq], "%4.2f ",
                    savable(kRelaxationFactors, 'K', 3));
        form.number(kSweeps + eq, format("Iterations, %s", kEquations[eq]), settings.sweeps[eq], "%d",
                    savable(kSweepCounts, 'K', 4));
        form.switchBox(kBlockCorrection + eq, settings.blockcorr[eq]);
        if (eq != kEquationPressure)
            form.switchBox(kSecondOrder + eq, settings.sou[eq]);
    }
    form.checkBox(kTdma, settings.lcray, 'N', 'Y');
    form.checkBox(kSimplec, settings.simple, 'N', 'Y');
    form.number(kTimeStep, "Time step (s)", settings.TimeStep, "%f ", savable(kPositive, 'F', 33));
    form.number(kInnerIterations, "Inner iter.", settings.TransInnerIter, " %d ",
                savable(kPositive, 'F', 33, 1));
    // Remembered because the next call can overwrite the setting. A derived roughness of 0.05
    // stays marked as derived if it is left alone, and loses the mark if 0.1 is typed.
    const double roughness = settings.XksWall;
    form.number(kWallRoughness, "Wall roughness (m)", settings.XksWall, "%f ",
                savable(kRoughnesses, 'F', 16));
    if (settings.XksWall != roughness)
        settings.XksWallDerived = false;
    form.number(kMaxIterations, "Max iterations", settings.iterGlobalMax, "%ld  ", kPositive);
    // Filling the dialog is no change, so the mark is raised only on reading, even if the values
    // read are the same as before.
    if (form.isReading())
        model.iteration.FlagFlowParamChange = true;
}

} // namespace

void editWaterflow(const platform::Window& owner, Workspace& workspace)
{
    platform::Dialog dialog(waterflowTemplate(), &owner);
    editModel(dialog, kFlowButtons.accept, workspace, tieWaterflow);
}

} // namespace juvor
