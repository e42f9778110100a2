/*
 * Measures how long the plan windows' pictures take to build and to paint, on one large synthetic
 * basin. benchPicture starts the application without a screen and runs measureWindows inside it.
 * That function sets the display mode a picture needs and hands measure a builder, which is timed
 * separately from the painting of its result.
 */
#include "bench/benchmarks.h"
#include "bench/timing.h"
#include "core/base/fatal_error.h"
#include "core/base/loops.h"
#include "platform/application.h"
#include "platform/render.h"
#include "tests/support/channel.h"
#include "ui/graphics/bed_window.h"
#include "ui/graphics/colour_map_window.h"
#include "ui/graphics/contour_window.h"
#include "ui/graphics/map_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace juvor {
namespace {

/// 50,000 cells in plan, full of eddies.
Model eddyingBasin()
{
    Model model =
        Channel{.xnumber = 313, .ynumber = 162, .znumber = 4, .length = 70, .width = 40}.allocated();
    model.geometry.m_armap.fill(1.0);
    forEachCell(model.grid.cells(), [&](int i, int j, int k) {
        // The two components derive from one stream function, sin(0.1 i) sin(0.1 j), so the flow
        // circulates in closed eddies. Each spans pi / 0.1, about 31 cells, which gives roughly
        // ten by five over the basin.
        model.flow.xvel(i, j, k) = std::sin(0.1 * i) * std::cos(0.1 * j);
        model.flow.yvel(i, j, k) = -std::cos(0.1 * i) * std::sin(0.1 * j);
    });
    return model;
}

void measure(const char* name, const std::function<Picture()>& build)
{
    // Declared outside the timed work, so that the last picture built is the one painted and
    // counted.
    Picture picture;
    const double building = secondsFor([&] { picture = build(); }, 5);
    const double painting = secondsFor([&] { platform::toRaster(picture, kWindowSize); }, 5);
    std::printf("%-12s %7zu figures, built in %3.0f ms, painted in %3.0f ms\n", name,
                picture.figures().size(), 1e3 * building, 1e3 * painting);
}

void measureWindows()
{
    Model model = eddyingBasin();
    std::printf("%d cells in plan\n", model.grid.cells().i.size() * model.grid.cells().j.size());

    measure("grid", [&] { return mapPicture(model, {}); });
    // The mode lives in the shared model, so it also holds for the contours, until the colour map
    // changes it.
    model.display.graph = 'V';
    measure("arrows", [&] { return mapPicture(model, {.var_mult_scale = 4.0}); });
    measure("contours", [&] { return contourPicture(model, {}); });
    model.display.graph = 'f';
    RunningMaxima maxima;
    measure("colour map", [&] {
        return colourMapPicture(model, {}, prepareColourMap(model, maxima, ColourVariable::Velocity));
    });
    measure("bed", [&] { return bedPicture(model, fittedBedView(model.grid)); });
}

} // namespace

void benchPicture()
{
    // Qt reads this variable when the application object is created, so it must be set beforehand.
    // The last argument replaces a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::runApplication([] { endProcessOnError(measureWindows); }, std::abort);
}

} // namespace juvor
