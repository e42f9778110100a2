#pragma once

#include "ui/graphics/frame.h"

namespace juvor {

/// What the colour map can show. The number is that of the variable's classes in Display::Bio.
enum class ColourVariable {
    Velocity = 1,
    Depth,
    Substrate,
    BedShear,
    Turbulence,
    Concentration,
    BedChange = 14
};

/// To be called before each picture; gives the variable to draw. Raises the maxima, gives the variable five
/// classes if it has none, and takes over the letters h and z from the selection, which then reads f.
ColourVariable prepareColourMap(Model& model, RunningMaxima& maxima, ColourVariable variable);

/// One level in plan, every cell filled by the class of its value.
Picture colourMapPicture(const Model& model, const View& view, ColourVariable variable);

void ColorMapThread(Workspace& workspace);

} // namespace juvor
