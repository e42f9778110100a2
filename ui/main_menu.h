#pragma once

#include "platform/window.h"

namespace juvor {

/// The commands of the main menu, but for those that open a graphics window.
enum class MainCommand {
    ReadControl = 5377,
    WriteControl = 5378,
    WriteKoordina = 5379,
    ReadResult = 5380,
    WriteResult = 5381,
    ReadConres = 5394,
    WriteConres = 5393,
    WriteExports = 600,
    MakePorosity = 7223,
    WaterflowParameters = 5409,
    SedimentData = 5412,
    SedimentParameters = 5400,
    Flow = 5442,
    Sediment = 109,
    Help = 5632,
};

platform::Menu mainMenu();

} // namespace juvor
