/*
 * Lets the user edit the channel size, the position of one grid node or one attraction record.
 * Each public function hands one list of fields to edit, which runs it to fill the dialog and,
 * after OK, again to read it. The node and attraction dialogs work on copies taken through
 * withModel, so the model is not held while they are open and may change meanwhile. Only
 * attractset writes back to the model itself; the other two hand the typed values to their caller.
 */
#include "ui/dialogs/grid_dialogs.h"

#include "core/base/format.h"
#include "ui/default_grid.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/form.h"

#include <algorithm>
#include <functional>
#include <ranges>

namespace juvor {
namespace {

using namespace items;
using platform::Dialog;
using platform::DialogTemplate;

// Ids count up from the first, so inserting a name shifts those after it. kNodeX and kLength are
// both 5203, but they belong to different dialogs.
enum NodeItem { kNodeI = 5201, kNodeJ, kNodeX, kNodeY, kNodeZ };
enum ChannelItem { kLength = 5203, kWidth };
enum AttractionItem { kAttractionI = 1100, kAttractionJ, kAmplitude, kDecay };

// Used twice, by the entry fields and again by storeAttraction, so both accept the same values.
constexpr Interval kAmplitudes = {-1000.0, 1000.0};
constexpr Interval kDecays = {0.0, 1000.0};

DialogTemplate channelTemplate()
{
    return {.title = "Geometry input",
            .size = {150, 50},
            .items = {text({4, 36}, "Channel length (meters)"), entry(kLength, {111, 36}, {32, 8}),
                      text({4, 24}, "Channel width (meters)"), entry(kWidth, {112, 22}, {32, 8}),
                      button(kStandardButtons.accept, {49, 1}, "OK")},
            .position = Point{135, 93}};
}

struct Row {
    std::string label;
    int entryId;
    int labelId = 0;
};

/// A dialog of the grid editor: labelled entries, stacked above the buttons.
DialogTemplate editorTemplate(std::string title, const std::vector<Row>& rows)
{
    constexpr int kLowestRow = 20;
    constexpr int kRowPitch = 15;

    DialogTemplate layout = {.title = std::move(title), .size = {140, 100}, .position = Point{25, 6}};
    // Starts one pitch above the first row, since the loop steps down before it places anything.
    // Five rows start from 20 + 75 = 95 and land at 80, 65, 50, 35 and 20, clear of the buttons at
    // 4.
    int y = kLowestRow + kRowPitch * static_cast<int>(rows.size());
    for (const Row& row : rows) {
        y -= kRowPitch;
        layout.items.push_back(text({4, y}, row.label, row.labelId, {70, 10}));
        layout.items.push_back(entry(row.entryId, {90, y}, {43, 10}));
    }
    layout.items.push_back(button(kStandardButtons.accept, {4, 4}, "OK", {25, 12}));
    layout.items.push_back(button(kStandardButtons.cancel, {39, 4}, "Cancel", {45, 12}));
    layout.items.push_back(button(kStandardButtons.help, {94, 4}, "Help", {35, 12}));
    return layout;
}

DialogTemplate nodeTemplate()
{
    return editorTemplate("Input of koordinates", {{"i-line", kNodeI},
                                                   {"j-line", kNodeJ},
                                                   {"x-coordinate ", kNodeX},
                                                   {"y-coordinate", kNodeY},
                                                   {"z-coordinate", kNodeZ}});
}

DialogTemplate attractionTemplate()
{
    return editorTemplate("Definitions", {{"I value", kAttractionI, 1110},
                                          {"J value", kAttractionJ, 1111},
                                          {"Prop. Attr.", kAmplitude, 1112},
                                          {"SQ. Attr", kDecay, 1113}});
}

// Moves a node outside the grid to the nearest edge: on 20 by 10 lines, {0, 12} becomes {1, 10}.
// Both line counts must be at least 1, as std::clamp is undefined for reversed limits.
Column limitedTo(const Grid& grid, Column node)
{
    return {std::clamp(node.i, 1, grid.xnumber), std::clamp(node.j, 1, grid.ynumber)};
}

// A node lies in the grid exactly when clamping leaves it unchanged.
bool isNodeOf(const Grid& grid, Column node)
{
    return node == limitedTo(grid, node);
}

Column lastNode(const Grid& grid)
{
    return {grid.xnumber, grid.ynumber};
}

/// The node lines up to the last.
Interval linesOf(int last)
{
    return {1, double(last), true, true};
}

/// The last record for the same node and type; null if there is none.
AttractData* findLike(std::vector<AttractData>& records, const AttractData& wanted)
{
    // Searched from the back, so the latest of several duplicates wins. The pointer goes into the
    // vector and holds only until a record is added or removed.
    for (AttractData& record : records | std::views::reverse)
        if (record.i == wanted.i && record.j == wanted.j && record.type == wanted.type)
            return &record;
    return nullptr;
}

// Gives a copy that can be used after the model is released. Without a matching record it gives
// one with amplitude and decay 1, which is not stored here.
AttractData attractionAt(Model& model, Column node, int type)
{
    const auto [i, j] = limitedTo(model.grid, node);
    const AttractData fresh = {.i = i, .j = j, .type = type, .amp = 1.0, .decay = 1.0};
    const AttractData* existing = findLike(model.settings.Attract, fresh);
    return existing ? *existing : fresh;
}

void storeAttraction(Model& model, const AttractData& shown, const AttractData& typed)
{
    // Checked against the grid as it is now, because the field limits date from when the dialog
    // opened. A record that no longer fits is dropped without a message.
    if (!isNodeOf(model.grid, {typed.i, typed.j}) || !kAmplitudes.contains(typed.amp) ||
        !kDecays.contains(typed.decay))
        return;
    std::vector<AttractData>& records = model.settings.Attract;
    // A replacement works even when the list is full; a new record is then dropped.
    if (AttractData* existing = findLike(records, shown))
        *existing = typed;
    else if (records.size() < kMostGridMarks)
        records.push_back(typed);
}

/// Fills the dialog through `tie`. If OK ended it, which it does only when every field takes its value, reads
/// it back through `tie` and gives true.
bool edit(Dialog& dialog, const std::function<void(Form&&)>& tie)
{
    std::vector<NumberField> fields;
    tie({dialog, Form::Way::Fill, fields});
    // Has to follow the filling, which puts the entries into `fields`, and precede process, during
    // which the user can press OK.
    refuseFaultyFields(dialog, kStandardButtons.accept, fields);
    if (dialog.process() != kStandardButtons.accept)
        return false;
    tie({dialog, Form::Way::Read, fields});
    return true;
}

} // namespace

// Writes to `size` only after OK, when it returns true; otherwise `size` keeps its values.
bool channel_set(ChannelSize& size, const Grid& grid)
{
    const auto sides = [](int lines) {
        // The shortest side grows with the line count: 21 lines need 20 * 1e-5 = 0.0002 m.
        const SpanLimits span = spanLimits(lines);
        return Interval{span.least, span.greatest, true, true};
    };
    Dialog dialog(channelTemplate());
    return edit(dialog, [&](Form&& form) {
        form.number(kLength, "Channel length (meters)", size.xdial, " %.1f ", sides(grid.xnumber));
        form.number(kWidth, "Channel width (meters)", size.ydial, " %.1f ", sides(grid.ynumber));
    });
}

std::optional<NodePosition> coor_set(const platform::Window& owner, Workspace& workspace, Column node)
{
    // Returned by value, so nothing refers into the model once withModel ends. The position is
    // that of level 1, and `last` fixes the limits of the i and j fields.
    const auto [shown, last] = workspace.withModel([node](const Model& model) {
        const Column at = limitedTo(model.grid, node);
        return std::pair{NodePosition{at, model.grid.node(at, 1)}, lastNode(model.grid)};
    });
    NodePosition result = shown;
    Dialog dialog(nodeTemplate(), &owner);
    // The lambda writes into `result` on reading. Typing another i or j does not load that node's
    // coordinates; the caller gets the typed node with the typed position.
    const bool accepted = edit(dialog, [&](Form&& form) {
        form.number(kNodeI, "i-line", result.node.i, "%d", linesOf(last.i));
        form.number(kNodeJ, "j-line", result.node.j, "%d", linesOf(last.j));
        form.number(kNodeX, "x-coordinate", result.position.x, "%9.4lf ");
        form.number(kNodeY, "y-coordinate", result.position.y, "%9.4lf ");
        form.number(kNodeZ, "z-coordinate", result.position.z, "%9.4lf ");
    });
    return accepted ? std::optional(result) : std::nullopt;
}

void attractset(const platform::Window& owner, Workspace& workspace, Column node, int type)
{
    const auto [shown, last] = workspace.withModel([&](Model& model) {
        return std::pair{attractionAt(model, node, type), lastNode(model.grid)};
    });
    // A copy, so that `shown` stays intact as the search key and the type, which has no field, is
    // carried over.
    AttractData typed = shown;
    Dialog dialog(attractionTemplate(), &owner);
    const bool accepted = edit(dialog, [&](Form&& form) {
        form.number(kAttractionI, "I value", typed.i, "%d", linesOf(last.i));
        form.number(kAttractionJ, "J value", typed.j, "%d", linesOf(last.j));
        form.number(kAmplitude, "Prop. Attr.", typed.amp, "%4.1f ", kAmplitudes);
        form.number(kDecay, "SQ. Attr", typed.decay, "%4.1f ", kDecays);
    });
    // The model is taken a second time, and storeAttraction searches again, because a pointer
    // found before the dialog could be stale.
    if (accepted)
        workspace.withModel([&](Model& model) { storeAttraction(model, shown, typed); });
}

} // namespace juvor
