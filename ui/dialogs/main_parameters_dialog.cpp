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
    form.number(kLinesI, model.grid.xnumber, "%d");
    form.number(kLinesJ, model.grid.ynumber, "%d");
    form.number(kLinesK, model.grid.znumber, "%d");
    form.number(kSizes, model.settings.lnumber, "%d");
    form.number(kLevel, model.settings.level, "%6.2f ");
    form.number(kManning, model.settings.ManningInit, "%4.1f ");
    form.number(kDischarge, model.settings.discharge, "%8.3f ");
}

bool isAcceptable(Model model)
{
    const Settings& settings = model.settings;
    return std::max(model.grid.xnumber, model.grid.ynumber) <= kMostLines && hasUsableSizes(model) &&
           plainLimits('W', 1, 0).contains(settings.ManningInit) &&
           plainLimits('W', 1, 1).contains(settings.discharge) &&
           plainLimits('W', 1, 2).contains(settings.level);
}

} // namespace

bool editMain(Model& model)
{
    platform::Dialog dialog(mainTemplate());
    dialog.setText(kTitle, model.settings.Title);
    tieNumbers({dialog, Form::Way::Fill}, model);
    if (dialog.process() != kFlowButtons.accept)
        return false;

    model.settings.Title = dialog.text(kTitle).substr(0, kLongestTitle);
    Model typed = model;
    tieNumbers({dialog, Form::Way::Read}, typed);
    if (!isAcceptable(typed))
        return false;
    model = typed;
    return true;
}

} // namespace juvor
