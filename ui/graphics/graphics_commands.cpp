/*
 * Finds the window that belongs to a main menu command and starts its thread, at most one for each
 * busy flag. A request passes the flag test, then the optional preparation, and then the claim of
 * the flag in startThread, which decides. The end of a sediment computation goes straight to that
 * last step.
 */
#include "ui/graphics/graphics_commands.h"

#include "ui/graphics/animation_window.h"
#include "ui/graphics/bed_window.h"
#include "ui/graphics/colour_map_window.h"
#include "ui/graphics/contour_window.h"
#include "ui/graphics/cross_window.h"
#include "ui/graphics/editor_window.h"
#include "ui/graphics/longitudinal_window.h"
#include "ui/graphics/map_window.h"
#include "ui/graphics/verify_window.h"
#include "ui/workspace.h"

#include <algorithm>
#include <array>

namespace juvor {

namespace {

// It has a name of its own because showBedChanges starts it without looking it up.
constexpr GraphicsCommand kColourMap{kOpenColourMap, &BusyFlags::gFlagColorMap, ColorMapThread};

constexpr auto kCommands = std::to_array<GraphicsCommand>({
    {kOpenMap, &BusyFlags::gFlagMap, MapThread},
    {kOpenContourMap, &BusyFlags::gFlagContour, ContourThread},
    kColourMap,
    {kOpenAnimation, &BusyFlags::gFlagAnim, AnimateThread},
    {.id = kOpenEditor, .flag = &BusyFlags::gFlagEdit, .thread = EditThread, .refusesSilently = true},
    {kOpenLongitudinal, &BusyFlags::gFlagLong, LongThread},
    {kOpenCrossSection, &BusyFlags::gFlagCross, CrossThread},
    {kOpenBedView, &BusyFlags::gFlag3D, ThreeThread},
    {kOpenVerifyProfile, &BusyFlags::gFlagVerifyProfile, VerifyProfileThread, loadMeasuredProfiles},
});

bool startThread(Workspace& workspace, const GraphicsCommand& command)
{
    BusyFlag& flag = workspace.flags.*command.flag;
    if (!claim(flag))
        return false;
    // The workspace is captured by reference and must outlive the thread.
    workspace.threads.start(flag, [&workspace, thread = command.thread] { thread(workspace); });
    return true;
}

} // namespace

const GraphicsCommand* findGraphicsCommand(int id)
{
    // The result points into a constant table, so it stays valid and the caller owns nothing.
    const auto command = std::ranges::find(kCommands, id, &GraphicsCommand::id);
    return command == kCommands.end() ? nullptr : &*command;
}

bool openGraphicsWindow(Workspace& workspace, const GraphicsCommand& command, const platform::Window* owner)
{
    if (!workspace.flags.gFlagInit || workspace.flags.*command.flag)
        return false;
    // A preparation that declines still counts as handled, because false is kept for a blocked
    // command.
    if (command.prepare && !command.prepare(workspace, owner))
        return true;
    return startThread(workspace, command);
}

void showBedChanges(Workspace& workspace)
{
    // The quantity is selected before the thread starts, so that a newly opened window finds it at
    // its first picture.
    workspace.withModel([](Model& model) { model.display.graph = 'h'; });
    startThread(workspace, kColourMap);
}

} // namespace juvor
