/*
 * Shows the main settings of a model in a dialog and puts what the user typed back into the model
 * after OK. tieNumbers binds each number entry to its setting and range, and the same bindings
 * serve for filling the dialog and for reading it. Reading goes into a copy of the model, both for
 * the check before OK and for the final store, so Cancel or a refusal leaves the caller's model as
 * it was.
 */
#include "ui/dialogs/main_parameters_dialog.h"

#include "core/input/plain_data_sets.h"
#include "ui/default_grid.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/form.h"

#include <algorithm>
#include <cstdint>

namespace juvor {
namespace {

using namespace items;

enum Item { kTitle = 4002, kLinesI, kLinesJ, kLinesK, kSizes, kLevel, kManning, kDischarge };

constexpr std::size_t kLongestTitle = 29;
constexpr int kFewestLines = 4;
// 32767 lines. It bounds each plan direction alone; hasUsableSizes judges the whole grid.
constexpr int kMostLines = INT16_MAX;

platform::DialogTemplate mainTemplate()
{
    return {.title = "Main parameters",
            .size = {209, 162},
            .items = {
                text({8, 151}, "Title:"),
                entry(kTitle, {43, 151}, {157, 8}),
                text({50, 137}, "Grid and array parameters:"),
                text({6, 121}, "Lines in streamwise direction:"),
                entry(kLinesI, {153, 121}),
                text({6, 109}, "Lines in cross-stream direction:"),
                entry(kLinesJ, {153, 109}),
                text({6, 97}, "Lines in vertical direction:"),
                entry(kLinesK, {153, 97}),
                text({6, 83}, "Sediment sizes:"),
                entry(kSizes, {154, 83}),
                text({61, 66}, "Hydraulic parameters:"),
                text({6, 48}, "Downstream waterlevel (meters):"),
                entry(kLevel, {151, 48}),
                text({6, 36}, "Manning's M:"),
                entry(kManning, {151, 36}),
                text({6, 24}, "Water discharge (qm/s):"),
                entry(kDischarge, {151, 24}),
                button(kFlowButtons.accept, {22, 3}, "OK"),
                button(kFlowButtons.cancel, {81, 3}, "Cancel"),
                button(kFlowButtons.help, {142, 3}, "Help"),
            }};
}

void tieNumbers(Form form, Model& model)
{
    const Interval lines = {kFewestLines, kMostLines, true, true};
    // The W 1 data set has its own order: Manning's M at position 0, discharge at 1, water level
    // at 2. The dialog shows the level first, so the positions below do not follow the rows.
    const auto inW1 = [](std::size_t position) { return asRange(plainLimits('W', 1, position)); };
    form.number(kLinesI, "Lines in streamwise direction", model.grid.xnumber, "%d", lines);
    form.number(kLinesJ, "Lines in cross-stream direction", model.grid.ynumber, "%d", lines);
    form.number(kLinesK, "Lines in vertical direction", model.grid.znumber, "%d",
                {kFewestLines, kMostLevels, true, true});
    form.number(kSizes, "Sediment sizes", model.settings.lnumber, "%d", {1, kMostSizes, true, true});
    form.number(kLevel, "Downstream waterlevel (meters)", model.settings.level, "%6.2f ", inW1(2));
    form.number(kManning, "Manning's M", model.settings.ManningInit, "%4.1f ", inW1(0));
    form.number(kDischarge, "Water discharge", model.settings.discharge, "%8.3f ", inW1(1));
}

/// The model that the dialog shows.
Model typedInto(const Model& model, platform::Dialog& dialog, std::vector<NumberField>& fields)
{
    Model typed = model;
    tieNumbers({dialog, Form::Way::Read, fields}, typed);
    return typed;
}

/// Each number in its range first; then the sizes together, which must fit in memory.
std::optional<platform::Refusal> refusalOf(const Model& model, platform::Dialog& dialog,
                                           std::vector<NumberField>& fields)
{
    // The two-argument overload tests the entries one by one. It has to pass first, as the test of
    // the sizes below works on numbers taken from these entries.
    if (std::optional<platform::Refusal> refusal = refusalOf(dialog, fields))
        return refusal;
    Model typed = typedInto(model, dialog, fields);
    // Sides that pass alone can still be too much together: 32767 by 32767 lines are already
    // 1073676289 nodes in one level.
    if (hasUsableSizes(typed))
        return std::nullopt;
    const Grid& grid = typed.grid;
    return platform::Refusal{.item = kLinesI,
                             .title = "Error message",
                             .text = format("A grid of %d by %d by %d lines needs more memory than this "
                                            "machine has.",
                                            grid.xnumber, grid.ynumber, grid.znumber)};
}

} // namespace

bool editMain(Model& model)
{
    platform::Dialog dialog(mainTemplate());
    dialog.setText(kTitle, model.settings.Title);
    std::vector<NumberField> fields;
    tieNumbers({dialog, Form::Way::Fill, fields}, model);
    // The lambda holds references, so model and fields must live until process() has returned.
    dialog.checkBefore(kFlowButtons.accept, [&] { return refusalOf(model, dialog, fields); });
    if (dialog.process() != kFlowButtons.accept)
        return false;

    model = typedInto(model, dialog, fields);
    // Keeps the first 29 chars; a shorter or empty title passes unchanged.
    model.settings.Title = dialog.text(kTitle).substr(0, kLongestTitle);
    return true;
}

} // namespace juvor
