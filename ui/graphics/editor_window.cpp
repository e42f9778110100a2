/*
 * Runs the grid editor: nodes are dragged, fixed or given coordinates, generators recompute the
 * grid, and the bed is interpolated from terrain points in a thread of its own. Edits change the
 * model's grid at once and set gridEdited, while nodes with a changed bed are collected in
 * editedBeds. Apply uses up that list, respaces the levels above those beds and raises
 * FlagGridChange. A click goes through press, which uses the mapping kept by the last draw; what
 * it does depends on whether an enlargement is active and on the fixed node mode.
 */
#include "ui/graphics/editor_window.h"

#include "core/base/fatal_error.h"
#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/base/status.h"
#include "core/grid/generators.h"
#include "core/grid/grid_check.h"
#include "core/grid/node_levels.h"
#include "core/terrain/bed_interpolation.h"
#include "core/terrain/terrain_points.h"
#include "platform/message_box.h"
#include "ui/dialogs/grid_dialogs.h"
#include "ui/graphics/editor_picture.h"
#include "ui/graphics/frame.h"
#include "ui/graphics/menus.h"
#include "ui/workspace.h"

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>
#include <utility>

namespace juvor {

using namespace command;
using platform::submenu;

namespace {

enum EditorCommand {
    kGiveCoordinates = 7104,
    kFixedNodeMode,
    kDeleteFixedNode,
    // The type is found as the id less this one: kLineAttractionI is 7109, and 7109 - 7107 = 2.
    kPointAttractionI, ///< this and the next three in the order of AttractData::type
    kPointAttractionJ,
    kLineAttractionI,
    kLineAttractionJ,
    kDeleteAttraction,
    // From here to kAverage lie the generators. EditorWindow::execute recognises them by this
    // range, so no other command may get a number within it.
    kBoundary = 7200,
    kTransfiniteI,
    kElliptic = 7203,
    kTransfiniteJ,
    kTransfiniteM,
    kAverage,
    kInterpolateBed = 7221,
    kShowTerrain,
    kApply = 7224,
};

constexpr Point kNoteStart{100, 10};
constexpr double kSuspectCoordinate = 1e6; ///< m

WindowKind editorKind()
{
    return {.title = " Input Editor ",
            .menu = {submenu("~Utilities", {{"~Show geomethrical points", kShowTerrain},
                                            {"~Make bed interpolations", kInterpolateBed},
                                            {"~Apply grid changes", kApply}}),
                     submenu("~Define", {{"~Give coordinates", kGiveCoordinates},
                                         {"~Set NoMovePoint mode", kFixedNodeMode},
                                         {"~Delete NoMovePoint", kDeleteFixedNode},
                                         {"Point Attractions ~I", kPointAttractionI},
                                         {"Point Attractions ~J", kPointAttractionJ},
                                         {"Line ~Attractions I", kLineAttractionI},
                                         {"Line A~ttractions J", kLineAttractionJ},
                                         {"Delete ~last attraction", kDeleteAttraction}}),
                     submenu("~Generate", {{"~Boundary", kBoundary},
                                           {"~Elliptic", kElliptic},
                                           {"Transfinite~I", kTransfiniteI},
                                           {"Transfinite~J", kTransfiniteJ},
                                           {"~Transfinite M", kTransfiniteM},
                                           {"~Average", kAverage}}),
                     moveMenu(),
                     submenu("~Scale", {{"~2-Point Enlarge", kTwoPointEnlarge},
                                        menuItem(kEnlarge),
                                        menuItem(kShrink),
                                        menuItem(kThick),
                                        menuItem(kThin),
                                        menuItem(kHigher),
                                        menuItem(kLower),
                                        menuItem(kBack)})},
            .refreshesMonitor = false};
}

void generate(Model& model, int id)
{
    // An id that is none of these leaves the grid as it is.
    switch (id) {
    case kBoundary:
        return sides(model.grid, model.settings, model.blocks);
    case kElliptic:
        return elliptic(model.grid, model.settings, model.blocks);
    case kTransfiniteI:
        return Itransfinite(model.grid);
    case kTransfiniteJ:
        return Jtransfinite(model.grid);
    case kTransfiniteM:
        return Mtransfinite(model.grid);
    case kAverage:
        return transfinite(model.grid, model.settings);
    }
}

/// Adds the nodes whose bed differs from that of an earlier grid by more than rounding.
void noteEditedBeds(const Grid& grid, const Field3& zvalBefore, std::vector<Column>& editedBeds)
{
    constexpr double kRounding = 1e-9; // m
    // Appends without looking for earlier entries, so a node edited several times may be in the
    // list more than once.
    forEachColumnInOrder(grid.nodes(), [&](int i, int j) {
        if (std::abs(grid.zval(i, j, 1) - zvalBefore(i, j, 1)) > kRounding)
            editedBeds.push_back({i, j});
    });
}

/// The other columns keep their levels, which may come from "XCYC".
void applyGridChanges(Model& model, const std::vector<Column>& editedBeds)
{
    // Comes before the check below, which is thus made on the respaced levels.
    for (const Column node : editedBeds)
        respaceLevels(model.grid, model.settings, node);
    model.iteration.FlagGridChange = true;
    // The message only informs: the flag is already set and the edits stay.
    if (const std::optional<std::string> fault = describeRegridFault(model.grid, model.settings))
        showMessage(*fault);
}

template <typename Record>
void deleteLast(std::vector<Record>& records)
{
    // pop_back on an empty vector is undefined, and the command can be given with nothing left to
    // delete.
    if (!records.empty())
        records.pop_back();
}

void reportTerrain(const std::vector<Vector3>& points)
{
    std::string report = format("NoGeo: %d\n", points.size());
    // Only x is looked at. The count and the suspect points are put in one string and written
    // together.
    for (const Vector3& point : points)
        if (std::abs(point.x) > kSuspectCoordinate)
            appendFormat(report, "xg = %e\n", point.x);
    std::cerr << report;
}

/// The thread of a bed interpolation. Destruction asks it to stop, and waits for it.
class BedInterpolation {
public:
    bool running() const { return running_; }

    void start(Workspace& workspace)
    {
        // Set before the thread starts, so that running() is true as soon as start returns. Do not
        // call start while it is true: assigning to the jthread would ask the old thread to stop
        // and hold up the caller until it has ended.
        running_ = true;
        // The thread keeps this object and the workspace by reference, so both must outlive it.
        tBedInter_ = std::jthread([this, &workspace](const std::stop_token& stop) {
            const auto noteEdit = [&](Column node) {
                // Called for a node that the interpolation reports, so that a later Apply respaces
                // its levels as after an edit by hand.
                workspace.gridEdited = true;
                workspace.graphics.editedBeds.push_back(node);
            };
            endProcessOnError([&] {
                workspace.perform(
                    [&](Model& model) { BedInterThread(model.grid, model.settings, stop, noteEdit); });
            });
            running_ = false;
        });
    }

private:
    std::atomic<bool> running_ = false;
    // Must stay below running_. Members are destroyed in reverse order, so the thread is joined
    // while the flag that it writes still exists.
    std::jthread tBedInter_;
};

class EditorWindow : public GraphicsWindow {
public:
    EditorWindow(Workspace& workspace, BedInterpolation& interpolation)
        : GraphicsWindow(workspace, editorKind()), interpolation_(interpolation)
    {
    }

    void onCommand(int id) override;
    // A key that stands for no command draws the picture anew.
    void onKey(platform::KeyPress press) override;
    void onButtonDown(Point mouse) override;
    void onButtonUp(Point mouse) override;

private:
    Picture draw(Model& model) override;
    Redraw execute(int id, Model& model) override;

    // Compares the beds before and after, since a generator does not tell which ones it changed.
    void runGenerator(Model& model, int id);
    Redraw press(Model& model, Point mouse);
    // Sets the node in plan and its bed level. The levels above the bed are left until Apply.
    void moveNode(Grid& grid, const NodePosition& target);
    void giveCoordinates();
    void showTerrain();
    void interpolateBed();

    Column lastHit();
    void showNote(std::string text);
    void showError(const std::string& text);

    bool FlagNoMovePoint_ = false;   ///< a click fixes a node instead of dragging it
    std::optional<Point> dragStart_; ///< from the press on a node until the release or the next picture
    PlanMapping mapping_;            ///< of the picture shown
    std::optional<std::vector<Vector3>> terrain_;
    BedInterpolation& interpolation_;
};

Picture EditorWindow::draw(Model& model)
{
    // A new picture may have another mapping, in which the pixels of a drag begun before would
    // mean another distance.
    dragStart_.reset();
    // Kept for press and onButtonUp, which turn pixels back into nodes and metres.
    mapping_ = planMapping(model.grid, view());
    showNote(FlagNoMovePoint_ ? format("Point mode, %2d", model.settings.fixedNodes.size()) : "");
    return editorPicture(model, mapping_, terrain_ ? *terrain_ : std::span<const Vector3>());
}

void EditorWindow::onCommand(int id)
{
    // These commands open a dialog, read a file or start a thread. They are dealt with here rather
    // than in execute, which is handed the model, and they turn to the workspace for it
    // themselves.
    if (id == kGiveCoordinates) {
        giveCoordinates();
    } else if (kPointAttractionI <= id && id <= kLineAttractionJ) {
        attractset(window(), workspace(), lastHit(), id - kPointAttractionI);
        rebuild();
    } else if (id == kShowTerrain) {
        showTerrain();
    } else if (id == kInterpolateBed) {
        interpolateBed();
    } else {
        GraphicsWindow::onCommand(id);
    }
}

Redraw EditorWindow::execute(int id, Model& model)
{
    switch (id) {
    case kApply:
        // Takes the list and leaves an empty one, so that the next Apply handles later edits only.
        applyGridChanges(model, std::exchange(memory().editedBeds, {}));
        return Redraw::No;
    case kFixedNodeMode:
        // Switches the mode on only if it was off and no enlargement was under way. During an
        // enlargement the command ends that and leaves the mode off.
        FlagNoMovePoint_ = !FlagNoMovePoint_ && !enlargement().active();
        enlargement().cancel();
        return Redraw::Yes;
    case kDeleteFixedNode:
        deleteLast(model.settings.fixedNodes);
        return Redraw::Yes;
    case kDeleteAttraction:
        deleteLast(model.settings.Attract);
        return Redraw::No;
    case kTwoPointEnlarge:
        // The next clicks belong to the enlargement, so neither the fixed node mode nor a drag
        // begun before may stay.
        FlagNoMovePoint_ = false;
        dragStart_.reset();
        return GraphicsWindow::execute(id, model);
    default:
        if (id < kBoundary || id > kAverage)
            return GraphicsWindow::execute(id, model);
        runGenerator(model, id);
        return Redraw::Yes;
    }
}

void EditorWindow::runGenerator(Model& model, int id)
{
    // A full copy, taken before the generator overwrites the levels in place.
    const Field3 zvalBefore = model.grid.zval;
    generate(model, id);
    workspace().gridEdited = true;
    noteEditedBeds(model.grid, zvalBefore, memory().editedBeds);
}

void EditorWindow::onKey(platform::KeyPress press)
{
    if (commandOf(press) == kNoCommand)
        rebuild();
    else
        GraphicsWindow::onKey(press);
}

void EditorWindow::onButtonDown(Point mouse)
{
    // press only says whether a new picture is needed; rebuild follows once withModel has
    // returned.
    if (workspace().withModel([&](Model& model) { return press(model, mouse); }) == Redraw::Yes)
        rebuild();
}

Redraw EditorWindow::press(Model& model, Point mouse)
{
    // Asked first, so that a click that sets a corner of the enlargement neither drags nor fixes a
    // node.
    if (enlargement().active())
        return enlargement().click(mouse, view()) ? Redraw::Yes : Redraw::No;

    const std::optional<Column> node = nodeAt(model.grid, mapping_, mouse);
    if (!node)
        return Redraw::No;
    // Kept after the release, as the dialogs for coordinates and attractions work on the last node
    // hit. A click that misses leaves it unchanged.
    memory().editorHit = *node;
    if (!FlagNoMovePoint_) {
        dragStart_ = mouse;
        showNote(format("Hit %2d %2d", node->i, node->j));
        return Redraw::No;
    }
    // A full list takes no more nodes; the click then has no effect but a redraw.
    if (model.settings.fixedNodes.size() < kMostGridMarks)
        model.settings.fixedNodes.push_back({node->i, node->j});
    return Redraw::Yes;
}

void EditorWindow::onButtonUp(Point mouse)
{
    if (!dragStart_)
        return;
    workspace().withModel([&](Model& model) {
        const Column node = memory().editorHit;
        // Pixels divided by the scale give metres: 30 pixels at sx = 2 move the node by 15 m. z is
        // 0 here, so a drag keeps the bed level.
        const Vector3 way{(mouse.x - dragStart_->x) / mapping_.sx, (mouse.y - dragStart_->y) / mapping_.sy};
        const Vector3 target = model.grid.node(node, 1) + way;
        // A click without movement leaves the node alone and does not mark the grid as edited.
        if (mouse != *dragStart_ && std::isfinite(length(target))) // a zoom of zero gives no distance
            moveNode(model.grid, {node, target});
    });
    rebuild();
}

void EditorWindow::moveNode(Grid& grid, const NodePosition& target)
{
    grid.xval(target.node) = target.position.x;
    grid.yval(target.node) = target.position.y;
    // exchange stores the new level and returns the old one, so the node is noted only if its bed
    // has changed.
    if (std::exchange(grid.zval(target.node, 1), target.position.z) != target.position.z)
        memory().editedBeds.push_back(target.node);
    workspace().gridEdited = true;
}

void EditorWindow::giveCoordinates()
{
    const std::optional<NodePosition> given = coor_set(window(), workspace(), lastHit());
    if (!given)
        return showError("You filled out something wrong in the dialog box");
    workspace().withModel([&](Model& model) { moveNode(model.grid, *given); });
    rebuild();
}

void EditorWindow::showTerrain()
{
    // The file is read once per window. After a failure terrain_ stays empty, and the next command
    // tries again.
    if (!terrain_) {
        try {
            terrain_ = readTerrainPoints();
        } catch (const std::bad_alloc&) {
            return showError("Can not allocate enough memory");
        }
        if (!terrain_)
            return showError("Could not open 'geodata' file");
        reportTerrain(*terrain_);
    }
    rebuild();
}

void EditorWindow::interpolateBed()
{
    // Guards start, which would otherwise break off the interpolation under way.
    if (interpolation_.running())
        return showError("Process running");
    platform::messageBox(&window(),
                         "Will start making bed interpolations\n"
                         "This is started in a separate thread\n"
                         "and may take some time before it is finished",
                         "Information message");
    interpolation_.start(workspace());
}

Column EditorWindow::lastHit()
{
    // Read within withModel, as press also writes it there, and returned as a copy that can be
    // used after.
    return workspace().withModel([this](const Model&) { return memory().editorHit; });
}

/// The note lies in the movable segment, so that a press does not redraw the grid.
void EditorWindow::showNote(std::string text)
{
    // An empty text still sets an empty picture, which removes the note shown before.
    Picture note;
    if (!text.empty())
        note.text(kNoteStart, std::move(text));
    window().setMovable(std::move(note));
}

void EditorWindow::showError(const std::string& text)
{
    platform::messageBox(&window(), text, "Error message", platform::Icon::Error);
}

} // namespace

void EditThread(Workspace& workspace)
{
    // Declared ahead of the window, which refers to it. When the window has closed, its
    // destruction stops an interpolation still running, and this function returns only after that
    // thread has ended.
    BedInterpolation interpolation;
    EditorWindow(workspace, interpolation).run();
}

} // namespace juvor
