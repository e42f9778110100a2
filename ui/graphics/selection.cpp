/*
 * Turns menu and key commands into changes of the display selection, and gives pictures a copy of
 * it whose indices fit the model. changeSelection writes to Display, where an index taken from a
 * menu is not compared with the grid. selectionOf cuts such an index back in its copy alone, while
 * limitSection corrects the stored one.
 */
#include "ui/graphics/selection.h"

#include "ui/graphics/commands.h"

#include <algorithm>
#include <utility>

namespace juvor {

using namespace command;

namespace {

constexpr auto kLetters = std::to_array<std::pair<int, char>>({{kConcentration, 'c'},
                                                               {kVelocity, 'V'},
                                                               {kDiffusion, 'd'},
                                                               {kKineticEnergy, 'e'},
                                                               {kBedSample, 's'},
                                                               {kDominantSize, 'b'},
                                                               {kBedChanges, 'h'},
                                                               {kBedLevels, 'z'},
                                                               {kPressure, 'p'},
                                                               {kGrid, 'g'},
                                                               {kVelocityProfiles, 'v'}});

// Leaves the letter as it was if the command is not in the table.
bool chooseLetter(char& graph, int id)
{
    const auto letter = std::ranges::find(kLetters, id, &std::pair<int, char>::first);
    if (letter != kLetters.end())
        graph = letter->second;
    return letter != kLetters.end();
}

// An empty value keeps the index and gives false, which lets changeSelection try one menu after
// another. A plain int always counts as a value, so a step command gives true even at the end of
// the grid, where the index stays.
bool choose(int& index, std::optional<int> value)
{
    index = value.value_or(index);
    return value.has_value();
}

// With last = 20, 19 becomes 20 and 20 stays. An index already beyond last is not brought back
// here.
int steppedUp(int index, int last)
{
    return index < last ? index + 1 : index;
}

int steppedDown(int index)
{
    return index > 1 ? index - 1 : index;
}

int limited(const Model& model, SectionIndex section)
{
    // std::clamp needs a lower bound no larger than the upper one, so the grid must have at least
    // one node in this direction.
    return std::clamp(model.display.*section.node, 1, model.grid.*section.last);
}

} // namespace

Selection selectionOf(const Model& model)
{
    // The display itself stays unchanged: a stored ynode of 30 in a grid with ynumber = 20 is
    // drawn as 20 but remains 30 in Display.
    const Display& display = model.display;
    return {.graph = display.graph,
            .xnode = limited(model, kXnode),
            .ynode = limited(model, kYnode),
            .znode = limited(model, kZnode),
            .lnode = std::clamp(display.lnode, 0, model.settings.lnumber)};
}

void limitSection(Model& model, SectionIndex section)
{
    model.display.*section.node = limited(model, section);
}

bool changeSelection(Display& display, const Grid& grid, int id)
{
    switch (id) {
    case kNextI:
        return choose(display.xnode, steppedUp(display.xnode, grid.xnumber));
    case kNextJ:
        return choose(display.ynode, steppedUp(display.ynode, grid.ynumber));
    case kNextK:
        return choose(display.znode, steppedUp(display.znode, grid.znumber));
    case kPreviousI:
        return choose(display.xnode, steppedDown(display.xnode));
    case kPreviousJ:
        return choose(display.ynode, steppedDown(display.ynode));
    case kPreviousK:
        return choose(display.znode, steppedDown(display.znode));
    default:
        // The first match ends the chain, so one command changes one member at most.
        return chooseLetter(display.graph, id) || choose(display.lnode, chosen(kSizes, id)) ||
               choose(display.xnode, chosen(kSectionsI, id)) ||
               choose(display.ynode, chosen(kSectionsJ, id)) || choose(display.znode, chosen(kLevels, id));
    }
}

} // namespace juvor
