#pragma once

#include "platform/window.h"
#include "ui/workspace.h"

#include <optional>

/// The dialogs of the grid tools. They take the model lock themselves, so the caller must not hold it.
namespace juvor {

/// A straight rectangular channel, m.
struct ChannelSize {
    double xdial = 10.0; ///< length
    double ydial = 5.0;  ///< width
};

/// Asks for the size of a channel on the grid. OK takes only sides over which the grid's lines make cells,
/// and gives true; without it the values stay.
bool channel_set(ChannelSize& size, const Grid& grid);

struct NodePosition {
    Column node;
    Vector3 position; ///< plan position and bed level, m
};

/// Offers the position of a node, limited to the grid, for editing. Gives what the caller is to store;
/// nothing without OK, which refuses indices outside the grid.
std::optional<NodePosition> coor_set(const platform::Window& owner, Workspace& workspace, Column node);

/// Edits the attraction of this type (see AttractData) at a node, limited to the grid, or adds one if there
/// is none and the table has room.
void attractset(const platform::Window& owner, Workspace& workspace, Column node, int type);

} // namespace juvor
