#pragma once

#include "platform/dialog.h"

#include <string>
#include <vector>

/// The rows of which the dialog templates are made, with the usual sizes in dialog units.
namespace juvor::items {

using platform::DialogItem;
using platform::ItemKind;
using platform::Point;
using platform::Size;

inline DialogItem text(Point at, std::string label, int id = 0, Size size = {0, 8})
{
    return {ItemKind::Text, id, std::move(label), at, size};
}

inline DialogItem entry(int id, Point at, Size size = {44, 8}, std::string start = {})
{
    return {ItemKind::Entry, id, std::move(start), at, size};
}

inline DialogItem checkBox(int id, Point at, std::string label = {})
{
    return {ItemKind::CheckBox, id, std::move(label), at, {10, 10}};
}

inline DialogItem radio(int id, Point at, std::string label)
{
    return {ItemKind::RadioButton, id, std::move(label), at, {10, 10}};
}

inline DialogItem button(int id, Point at, std::string label, Size size = {40, 14})
{
    return {ItemKind::PushButton, id, std::move(label), at, size};
}

} // namespace juvor::items

namespace juvor {

/// The push buttons of a dialog. Only the first changes anything.
struct ButtonIds {
    int accept, cancel, help;
};

inline constexpr ButtonIds kFlowButtons = {1, 2, 5392};
inline constexpr ButtonIds kStandardButtons = {3779, 3778, 3777};

} // namespace juvor
