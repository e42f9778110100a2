#pragma once

#include "platform/window.h"
#include "ui/graphics/commands.h"

#include <initializer_list>
#include <span>

/// The pieces from which the graphics windows put their menus together.
namespace juvor {

/// The items of shared commands under their usual texts: those that move, scale and choose a variable,
/// Save, and the two that move the bed.
platform::Menu menuItems(std::initializer_list<int> ids);
platform::MenuItem menuItem(int id);

/// `items`, followed by the choices.
platform::Menu withChoices(platform::Menu items, std::span<const command::Choice> choices);

/// "Move": left, right, up and down.
platform::MenuItem moveMenu();
/// "Scale" with these commands.
platform::MenuItem scaleMenu(std::initializer_list<int> ids);
/// "Timer": end, start and the periods.
platform::MenuItem timerMenu();
/// "System": Save and the two commands that move the bed.
platform::MenuItem systemMenu();

// The submenus of "Graph" that set lnode, xnode, ynode and znode.
platform::MenuItem sizeMenu();
platform::MenuItem xnodeMenu();
platform::MenuItem ynodeMenu();
platform::MenuItem znodeMenu();

/// The whole menu of the three maps. `variables` head "Graph", and `furtherScaling` ends "Scale".
platform::Menu planMenu(platform::Menu variables, std::initializer_list<int> furtherScaling = {});

} // namespace juvor
