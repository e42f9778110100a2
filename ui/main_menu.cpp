/*
 * Builds the tree of the menu bar and ties each entry to the number that choosing it delivers.
 * Entries that open a graphics window carry a kOpen number, the others a MainCommand. Both kinds
 * reach MainProcedure::onCommand as plain integers, which looks among the graphics commands first,
 * so the two sets of numbers must not overlap.
 */
#include "ui/main_menu.h"

#include "ui/graphics/graphics_commands.h"

namespace juvor {
namespace {

// The enumerator travels as its integer value, WriteExports as 600 for example, and onCommand
// casts it back. A new command therefore needs a case in MainProcedure::carryOut as well.
platform::MenuItem item(std::string text, MainCommand command)
{
    return {std::move(text), static_cast<int>(command)};
}

} // namespace

platform::Menu mainMenu()
{
    using enum MainCommand;
    using platform::submenu;

    return {
        submenu("~File",
                {
                    item("Read ~control", ReadControl),
                    item("Write c~ontrol.new", WriteControl),
                    item("Write ~koordina.new", WriteKoordina),
                    item("Read ~result", ReadResult),
                    item("Write r~esult", WriteResult),
                    item("Read co~nres.pre", ReadConres),
                    item("Write conre~s", WriteConres),
                    item("Write ~XCYC.LAS", WriteExports),
                    item("Make ~porosity file", MakePorosity),
                }),
        submenu("~Input Editor",
                {
                    {"~GridEditor", kOpenEditor},
                    item("~Waterflow parameters", WaterflowParameters),
                    item("~Sediment data", SedimentData),
                    item("~Sediment parameters", SedimentParameters),
                }),
        submenu("~Computations", {item("~MBFlow", Flow), item("~Sediment", Sediment)}),
        submenu("~Graphics",
                {
                    {"~Map", kOpenMap},
                    {"C~ontour map", kOpenContourMap},
                    {"Colo~r map", kOpenColourMap},
                    {"~Longitudinal profile", kOpenLongitudinal},
                    {"~Cross-section", kOpenCrossSection},
                    {"~VerifyProfile", kOpenVerifyProfile},
                    {"~Three-dimensional", kOpenBedView},
                    {"~Animation", kOpenAnimation},
                }),
        item("~Help", Help),
    };
}

} // namespace juvor
