/*
 * Builds the menus of the graphics windows from small pieces. Shared commands get their texts from
 * one table, so a command reads the same in whichever menu it appears, while numbered choices such
 * as sections, sizes and timer periods bring their own texts. The submenu functions combine these
 * two sources, and the plan menu joins the submenus into the complete menu of a map.
 */
#include "ui/graphics/menus.h"

#include <map>

namespace juvor {

using namespace command;
using platform::Menu;
using platform::MenuItem;
using platform::submenu;

MenuItem menuItem(int id)
{
    // Built on the first call and kept for later ones. A command that is not listed makes at()
    // throw std::out_of_range, so a new shared command needs its text here before a menu can use
    // it.
    static const std::map<int, const char*> kTexts{
        {kSave, "S~ave"},
        {kBedchangeForward, "~BedchangeT+"},
        {kBedchangeBack, "~BedchangeT-"},
        {kLeft, "~Left"},
        {kRight, "~Right"},
        {kUp, "~Up"},
        {kDown, "~Down"},
        {kEnlarge, "~Enlarge"},
        {kTwoPointEnlarge, "~2PointEnlarge"},
        {kShrink, "~Shrink"},
        {kThick, "Th~ick"},
        {kThin, "~Thin"},
        {kHigher, "~Higher"},
        {kLower, "~Lower"},
        {kBack, "~Back"},
        {kVarEnlarge, "~VarEnlarge"},
        {kVarShrink, "V~arShrink"},
        {kConcentration, "~Concentration"},
        {kVelocity, "~Velocity"},
        {kDiffusion, "~Diffusion"},
        {kKineticEnergy, "~Kinetic energy"},
        {kBedSample, "~Sed. sample no."},
        {kDominantSize, "~Dominant grain size"},
        {kBedChanges, "~Bedchanges"},
        {kBedLevels, "Bed ~levels"},
        {kPressure, "~Pressure"},
        {kGrid, "~Grid"},
        {kVelocityProfiles, "~Velocity profiles"},
    };
    return {kTexts.at(id), id};
}

Menu menuItems(std::initializer_list<int> ids)
{
    Menu items;
    for (const int id : ids)
        items.push_back(menuItem(id));
    return items;
}

// The list is taken by value and returned extended, so the fixed items stay ahead of the choices
// in their given order.
Menu withChoices(Menu items, std::span<const Choice> choices)
{
    for (const Choice& choice : choices)
        items.push_back({choice.text, choice.id});
    return items;
}

MenuItem moveMenu()
{
    return submenu("~Move", menuItems({kLeft, kRight, kUp, kDown}));
}

MenuItem scaleMenu(std::initializer_list<int> ids)
{
    return submenu("~Scale", menuItems(ids));
}

MenuItem timerMenu()
{
    return submenu("~Timer", withChoices({{"~End", kEndTimer}, {"~Start", kStartTimer}}, kTimerPeriods));
}

MenuItem systemMenu()
{
    return submenu("S~ystem", menuItems({kSave, kBedchangeForward, kBedchangeBack}));
}

MenuItem sizeMenu()
{
    // An empty list to start from leaves the choices as the only items.
    return submenu("~L-val concentraton", withChoices({}, kSizes));
}

MenuItem xnodeMenu()
{
    return submenu("~X-val node", withChoices({{"i~++", kNextI}, {"i~--", kPreviousI}}, kSectionsI));
}

MenuItem ynodeMenu()
{
    return submenu("~Y-val node", withChoices({{"j~++", kNextJ}, {"j~--", kPreviousJ}}, kSectionsJ));
}

MenuItem znodeMenu()
{
    return submenu("~Z-val node", withChoices({{"k~++", kNextK}, {"k~--", kPreviousK}}, kLevels));
}

Menu planMenu(Menu variables, std::initializer_list<int> furtherScaling)
{
    // Kept as a named item because the further commands are appended to its own list before it is
    // placed in the menu.
    MenuItem scale = scaleMenu({kEnlarge, kTwoPointEnlarge, kShrink, kThick, kThin, kHigher, kLower, kBack});
    for (const int id : furtherScaling)
        scale.items.push_back(menuItem(id));
    // The size and level submenus follow the window's own variables, so "Graph" holds both what is
    // shown and where.
    variables.insert(variables.end(), {sizeMenu(), znodeMenu()});
    return {moveMenu(), scale, submenu("~Graph", variables), timerMenu(), systemMenu()};
}

} // namespace juvor
