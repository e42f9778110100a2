/*
 * Follows the lines of one level from triangle to triangle and returns them as points on the page.
 * The Tracer tries sides on the boundary and then sides inside as starts; walk follows a line from
 * there until it leaves the grid, closes, runs into an earlier line or gets too long. On the way
 * exitOf picks the side by which the line leaves a triangle, across finds the triangle behind that
 * side, in another block too, and crossing gives the point. The visited flags are shared by the
 * lines of the level, so the order of the searches affects the result.
 */
#include "ui/graphics/contour_tracing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace juvor {

namespace {

constexpr std::size_t kMostPoints = 999;
// Keeps the division in crossing from being 0 / 0 on a side whose two ends have the same value.
constexpr double kLeastRise = 1e-30;

/// The diagonal from A = node (i, j-1) to B = node (i-1, j) cuts cell (i, j) into two triangles. The third
/// corner C is node (i-1, j-1) in the lower one and node (i, j) in the upper one.
enum Half { kLower, kUpper };

/// CA faces j-1 in the lower triangle and i+1 in the upper one; BC faces i-1 and j+1.
enum class Side { CA, BC, AB };

struct Triangle {
    int i = 0, j = 0;
    Half half = kLower;

    friend bool operator==(Triangle, Triangle) = default;
};

/// Where a line enters a triangle.
struct Entry {
    Triangle triangle;
    Side side = Side::CA;
    bool isLast = false; ///< the line ends on this side
};

struct Ends {
    Column from, to;
};

/// `corners` are a cell's, in the order of cornerNodes.
Ends endsOf(const std::array<Column, 4>& corners, Half half, Side side)
{
    // The corners are taken as (i-1, j-1), (i-1, j), (i, j), (i, j-1), so A is the last and B the
    // second in both halves. Only C depends on the half.
    const Column a = corners[3];
    const Column b = corners[1];
    const Column c = half == kLower ? corners[0] : corners[2];
    return side == Side::CA ? Ends{c, a} : side == Side::BC ? Ends{b, c} : Ends{a, b};
}

class Tracer {
public:
    Tracer(const Model& model, const ContourField& field, double level)
        : model_(model), field_(field), level_(level), xnumber_(model.grid.xnumber),
          ynumber_(model.grid.ynumber), visited_({xnumber_ + 2, ynumber_ + 2, 2})
    {
    }

    /// One pass over the sides is enough: a side that starts no line now starts none later.
    std::vector<ContourLine> trace() &&
    {
        // Has to come first. A line is followed in one direction only, so an open line must be
        // started at its end on the boundary; started inside, it would come out in pieces.
        searchBoundary();
        searchInside();
        return std::move(lines_);
    }

private:
    void searchBoundary()
    {
        // The four loops go round the rim: j = 2, i = xnumber, j = ynumber and i = 2. At a joint
        // the faces towards j-1 and j+1 start no line.
        for (int i = 2; i <= xnumber_; ++i)
            if (!isJoint(i, 2))
                tryStart({i, 2, kLower}, Side::CA);
        for (int j = 2; j <= ynumber_; ++j)
            tryStart({xnumber_, j, kUpper}, Side::CA);
        for (int i = xnumber_; i >= 2; --i)
            if (!isJoint(i, ynumber_))
                tryStart({i, ynumber_, kUpper}, Side::BC);
        for (int j = ynumber_; j >= 2; --j)
            tryStart({2, j, kLower}, Side::BC);
    }

    void searchInside()
    {
        for (int j = 3; j < ynumber_; ++j)
            for (int i = 3; i < xnumber_; ++i) {
                if (!isJoint(i, j))
                    tryStart({i, j, kLower}, Side::CA);
                tryStart({i, j, kLower}, Side::BC);
                tryStart({i, j, kUpper}, Side::CA);
                if (!isJoint(i, j))
                    tryStart({i, j, kUpper}, Side::BC);
            }
    }

    /// The search looks at a cell's own corners, at a joint too.
    void tryStart(Triangle triangle, Side side)
    {
        const auto [i, j, half] = triangle;
        // A triangle that a line has passed starts no other. The second test caps the number of
        // lines at xnumber * ynumber.
        if (visited(triangle) || lines_.size() >= std::size_t(xnumber_) * ynumber_)
            return;
        const Ends ends = endsOf({{{i - 1, j - 1}, {i - 1, j}, {i, j}, {i, j - 1}}}, half, side);
        const auto [low, high] = std::minmax(field_.contourNodes(ends.from), field_.contourNodes(ends.to));
        // Both bounds count, so a level equal to a node's value is found. With values 3 and 8 at
        // the ends, the levels 3, 5 and 8 start a line and 9 does not.
        if (low <= level_ && level_ <= high)
            lines_.push_back(walk({triangle, side}));
    }

    ContourLine walk(const Entry start)
    {
        ContourLine line;
        for (Entry entry = start;;) {
            line.push_back(crossing(ends(entry.triangle, entry.side)));
            // Must stay ahead of the lines below: the triangle of a last entry may lie outside the
            // grid, for example at i = xnumber + 1, and only its entry side is still on the rim.
            if (entry.isLast)
                return line;
            // Marks the triangle and notes whether a line had been here. The line is not cut off
            // at once but takes one more side, so that it joins the earlier line without a gap.
            const bool metEarlierLine = std::exchange(visited(entry.triangle), 1) != 0;
            const std::optional<Side> exit = exitOf(entry);
            if (!exit || line.size() == kMostPoints)
                return line;

            const Triangle left = entry.triangle;
            entry = across(left, *exit);
            // Leaving a joint cell by its j faces can lead to row 1 or beyond ynumber, where there
            // is no cell to go on in. The line ends with the points it has.
            if (isJoint(left.i, left.j) && (entry.triangle.j == 1 || entry.triangle.j > ynumber_))
                return line;
            // The flag ends the line after its next point. Back in the start triangle, that point
            // lies on the side by which the line comes in, which closes it.
            entry.isLast = entry.isLast || metEarlierLine || entry.triangle == start.triangle;
        }
    }

    std::optional<Side> exitOf(const Entry& entry) const
    {
        for (const Side side : {Side::CA, Side::AB, Side::BC}) {
            const auto [from, to] = ends(entry.triangle, side);
            const long double above = field_.contourNodes(from) - level_;
            // A product of zero or less means that the level lies between the two ends or on one
            // of them: level 5 with ends 3 and 8 gives -2 * 3 = -6. If both other sides qualify,
            // the order of the loop decides.
            if (side != entry.side && above * (field_.contourNodes(to) - level_) <= 0)
                return side;
        }
        return std::nullopt;
    }

    Entry across(Triangle triangle, Side exit) const
    {
        const auto [i, j, half] = triangle;
        // The diagonal is shared by the two halves of one cell, so the line stays in the cell and
        // changes the half.
        if (exit == Side::AB)
            return {{i, j, half == kLower ? kUpper : kLower}, Side::AB};
        if (half == kLower)
            return exit == Side::CA ? towardsLowerJ(i, j) : towardsLowerI(i, j);
        return exit == Side::CA ? towardsHigherI(i, j) : towardsHigherJ(i, j);
    }

    Entry towardsLowerI(int i, int j) const
    {
        if (!isJoint(i, j))
            return {{i - 1, j, kUpper}, Side::CA, i == 2};
        // Across a joint lies the host cell, in the first or the last row of its block. Row 2 is
        // entered through its face j-1, any other row through its face j+1.
        const Column host = model_.blocks.Pi1MultiBlock(i, j).host;
        return host.j == 2 ? Entry{{host.i, host.j, kLower}, Side::CA}
                           : Entry{{host.i, host.j, kUpper}, Side::BC};
    }

    Entry towardsHigherI(int i, int j) const
    {
        if (isJoint(i + 1, j)) // the block ends here; the next column lies elsewhere
            return {{i, j, kUpper}, Side::CA, true};
        return {{i + 1, j, kLower}, Side::BC, i == xnumber_};
    }

    Entry towardsLowerJ(int i, int j) const
    {
        // A block joined to this side is entered through its face i-1, the BC side of a lower
        // triangle. Without one, the line ends on the rim when j is 2.
        if (const Column added = model_.blocks.Pj1MultiBlock(i); j == 2 && added.i != 0)
            return {{added.i, added.j, kLower}, Side::BC};
        return {{i, j - 1, kUpper}, Side::BC, j == 2};
    }

    Entry towardsHigherJ(int i, int j) const
    {
        if (const Column added = model_.blocks.Pj2MultiBlock(i); j == ynumber_ && added.i != 0)
            return {{added.i, added.j, kLower}, Side::BC};
        return {{i, j + 1, kLower}, Side::CA, j == ynumber_};
    }

    Point crossing(Ends ends) const
    {
        const double from = field_.contourNodes(ends.from);
        const double rise = std::abs(field_.contourNodes(ends.to) - from) + kLeastRise;
        // Linear along the side: from 2 to 6, the level 3 gives 1 / 4 of the way. The cap at 1
        // keeps the point on the side.
        const long double share = std::min(std::abs(level_ - from) / rise, 1.0);
        const Vector3 p = position(ends.from);
        const Vector3 q = position(ends.to);
        return pagePoint(p.x + share * (q.x - p.x), p.y + share * (q.y - p.y));
    }

    /// In page units, not yet truncated.
    Vector3 position(Column node) const
    {
        // The coordinates are those of level k, so the lines fit an outline drawn for the same
        // level and mapping.
        return {double(field_.mapping.pageX(model_.grid.Xc(node, field_.k))),
                double(field_.mapping.pageY(model_.grid.Yc(node, field_.k)))};
    }

    Ends ends(Triangle t, Side side) const { return endsOf(cornerNodes(model_, t.i, t.j), t.half, side); }
    bool isJoint(int i, int j) const { return model_.blocks.hasHost(i, j); }
    std::int8_t& visited(Triangle t) { return visited_(t.i, t.j, int(t.half)); }

    const Model& model_;
    const ContourField& field_;
    double level_;
    int xnumber_, ynumber_;
    // Belongs to one Tracer and so to one level; lines of different levels do not stop each other.
    Flags3 visited_; ///< (i, j, half)
    std::vector<ContourLine> lines_;
};

} // namespace

std::vector<ContourLine> traceContourLevel(const Model& model, const ContourField& field, double level)
{
    return Tracer(model, field, level).trace();
}

} // namespace juvor
