#pragma once

#include "core/model/model.h"
#include "ui/graphics/page.h"
#include "ui/graphics/view.h"

#include <array>

/// What the windows that show the plan have in common.
namespace juvor {

/// From plan coordinates to the page. The grid's lowest x and y lie at the view's shift, so that a grid is
/// drawn alike wherever its coordinates put it.
struct PlanMapping {
    double sx = 1.0, sy = 1.0;          ///< page units per metre
    long double shiftX = 0, shiftY = 0; ///< page units
    double xmin = 0.0, ymin = 0.0;      ///< m

    long double pageX(double x) const { return sx * (static_cast<long double>(x) - xmin) + shiftX; }
    long double pageY(double y) const { return sy * (static_cast<long double>(y) - ymin) + shiftY; }
    Point operator()(double x, double y) const { return pagePoint(pageX(x), pageY(y)); }
};

/// Before the zoom, the extent of xval and yval over all nodes just fits the reference frame.
PlanMapping planMapping(const Grid& grid, const View& view);
/// The same for Xc and Yc of level k.
PlanMapping planMapping(const Grid& grid, const View& view, int k);

/// The corner nodes of cell (i, j): (i-1, j-1), (i-1, j), (i, j) and (i, j-1).
/// The first two of a cell at a joint are those on the bank of the host block.
std::array<Column, 4> cornerNodes(const Model& model, int i, int j);

using Corners = std::array<Point, 4>;

/// The closed outline of a cell, in black.
void drawCellOutline(Picture& picture, const Corners& corners);

/// Whether the maps draw a figure that starts at this point.
bool isVisible(Point point);

/// One level of the grid on the page.
class PlanLevel {
public:
    PlanLevel(const Model& model, const PlanMapping& mapping, int k);

    Point node(Column c) const { return nodes_(c); }
    /// In the order of cornerNodes.
    Corners corners(int i, int j) const;
    /// Around every node.
    PageBox extent() const;

    struct Outline {
        bool withGrid = false;    ///< every cell, in black
        bool alongJoints = false; ///< the edge also along the first cells of an added block
    };

    /// The edge of the domain in blue and the walls in red.
    void drawOutline(Picture& picture, Outline outline) const;

private:
    void drawDomainEdges(Picture& picture, int i, int j) const;
    void drawWalls(Picture& picture, int i, int j) const;

    const Model& model_;
    int k_;
    Field<Point, 2> nodes_;
};

} // namespace juvor
