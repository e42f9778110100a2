#include "ui/main_menu.h"

namespace juvor {
namespace {

platform::MenuItem item(std::string text, MainCommand command)
{
    return {std::move(text), static_cast<int>(command)};
}

} // namespace

platform::Menu mainMenu()
{
    using enum MainCommand;
    using platform::submenu;

    // The bare numbers are those of findGraphicsCommand.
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
                    {"~GridEditor", 5410},
                    item("~Waterflow parameters", WaterflowParameters),
                    item("~Sediment data", SedimentData),
                    item("~Sediment parameters", SedimentParameters),
                }),
        submenu("~Computations", {item("~MBFlow", Flow), item("~Sediment", Sediment)}),
        submenu("~Graphics",
                {
                    {"~Map", 106},
                    {"C~ontour map", 9121},
                    {"Colo~r map", 1120},
                    {"~Longitudinal profile", 107},
                    {"~Cross-section", 301},
                    {"~VerifyProfile", 9122},
                    {"~Three-dimensional", 108},
                    {"~Animation", 105},
                }),
        item("~Help", Help),
    };
}

} // namespace juvor
