#pragma once

namespace juvor {

struct Workspace;

/// The thread of the grid editor. It ends only after a bed interpolation that it started has stopped.
void EditThread(Workspace& workspace);

} // namespace juvor
