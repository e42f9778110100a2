#pragma once

#include "platform/window.h"
#include "ui/busy_flags.h"

namespace juvor {

struct Workspace;

enum GraphicsCommandId {
    kOpenEditor = 5410,
    kOpenMap = 106,
    kOpenContourMap = 9121,
    kOpenColourMap = 1120,
    kOpenLongitudinal = 107,
    kOpenCrossSection = 301,
    kOpenVerifyProfile = 9122,
    kOpenBedView = 108,
    kOpenAnimation = 105,
};

/// A command of the main menu that opens a graphics window.
struct GraphicsCommand {
    int id = 0;
    BusyFlag BusyFlags::*flag = nullptr;
    /// The window's thread; returns when the window has been closed.
    void (*thread)(Workspace&) = nullptr;
    /// If given, runs first, on the main window's thread and without the lock. False opens no window.
    bool (*prepare)(Workspace&, const platform::Window* owner) = nullptr;
    bool refusesSilently = false;
};

/// None if the command opens no graphics window.
const GraphicsCommand* findGraphicsCommand(int id);

/// Opens the window in a thread of its own. False if the command is blocked: the model does not exist yet, or
/// the window is open.
bool openGraphicsWindow(Workspace& workspace, const GraphicsCommand& command, const platform::Window* owner);

/// Ends a sediment computation: selects the bed-level change and opens the colour map, unless it is open.
/// Takes the lock.
void showBedChanges(Workspace& workspace);

} // namespace juvor
