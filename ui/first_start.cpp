/*
 * Provides a control file and a grid where a model has none. A missing control file is made from
 * the main parameters dialog; then, if the prescan of the sizes succeeds and a default grid is
 * needed, one is written over the surveyed extent or over a channel that the user gives.
 */
#include "ui/first_start.h"

#include "core/base/scanner.h"
#include "core/input/control_reader.h"
#include "core/input/control_writer.h"
#include "platform/message_box.h"
#include "ui/default_grid.h"
#include "ui/dialogs/grid_dialogs.h"
#include "ui/dialogs/main_parameters_dialog.h"

namespace juvor {
namespace {

void askForControl(Model& model)
{
    platform::messageBox(nullptr, "Please fill the values in the dialog box to create control file",
                         "Control file not found");
    // Four lines are the fewest that editMain accepts.
    model.grid = {.xnumber = 4, .ynumber = 4, .znumber = 4};
    model.settings.lnumber = 1;
    model.settings.ManningInit = 50.0;
    model.settings.discharge = 1.0;
    model.settings.level = 1.0;
    // Cancel opens the dialog again; the control file is written only after OK.
    while (!editMain(model)) {
    }
    writeControlMin(model);
}

PlanExtent askForChannel(const Grid& grid)
{
    const std::string request =
        "A rectangular grid will be created.\nPlease give the dimensions in the next dialog box.";
    if (findInputFile("geodata"))
        platform::messageBox(nullptr, "The points of 'geodata' span no area.\n" + request,
                             "Koordina file not found");
    else
        platform::messageBox(nullptr, request, "Koordina and geodata files not found");
    // Stands outside the loop, so that each new round starts from the last size.
    ChannelSize size;
    const auto extent = [&] {
        return PlanExtent{.xmin = 0.0, .xmax = size.xdial, .ymin = 0.0, .ymax = size.ydial};
    };
    // The extent is tested only after OK, and extent() reads size anew in each round.
    while (!channel_set(size, grid) || !holdsDefaultGrid(grid, extent())) {
    }
    return extent();
}

} // namespace

void provideInputFiles(Model& model)
{
    if (!findInputFile("control"))
        askForControl(model);
    if (prescanGridSizes(model) && needsDefaultGrid(model)) {
        const std::optional<PlanExtent> surveyed = surveyedExtent(model.grid);
        // Asks the user only if the survey gives no extent.
        writeDefaultGrid(model.grid, surveyed ? *surveyed : askForChannel(model.grid));
    }
}

} // namespace juvor
