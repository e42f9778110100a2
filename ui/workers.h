#pragma once

#include "ui/workspace.h"

/// The long work of the windowed program, each piece for a thread of its own. A computation that fails gives
/// its reason in the monitor, and the program goes on. A file that cannot be written, by a writer of the File
/// menu or by a computation that went on without it, is also shown in a message box.
namespace juvor {

/// Builds the model and executes the run string.
void InitialThread(Workspace& workspace);

// The caller sets the busy flag of each of these, and the worker clears it.

void MBFlowThread(Workspace& workspace);
/// Ends by showing the bed changes in the colour map.
void SedimentThread(Workspace& workspace);
void ReadThread(Workspace& workspace);
void WriteResThread(Workspace& workspace);
/// Writes "XCYC.LAS" and the exports.
void WriteThread(Workspace& workspace);

} // namespace juvor
