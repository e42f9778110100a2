#pragma once

#include "core/model/records.h"
#include "ui/graphics/page.h"

#include <string>
#include <vector>

namespace juvor {

/// The record of Display::Bio that holds the classes of the bed-level change.
inline constexpr int kBedChangeClasses = 14;

/// The class of a value: a limit belongs to the class below it, and the last class has no upper end.
/// The table must not be empty.
int classOf(const BioData& classes, double value);

/// The colour and the pattern that the codes of a class stand for.
platform::Fill fillOf(const BioData& classes, int index);

/// A box of a legend, and the text at its upper edge, where the next box begins.
struct LegendEntry {
    platform::Fill fill;
    std::string label;
    bool outlined = false; ///< in its colour, as the areas that it stands for
};

/// The boxes rise from the title block in a column at the left. Where that column would lie over the plan's
/// box, it stands right of the plan, or else left of it, if it fits into the frame there; it stays at the
/// left when neither does. Turned, the whole legend is turned with the texts, so that it stands beside the
/// turned title block as it stands above the upright one.
void drawLegend(Picture& picture, const std::vector<LegendEntry>& entries, platform::Font font, bool turned,
                const PageBox& plan);

/// A box for each class, with its upper limit.
void drawClassLegend(Picture& picture, const BioData& classes, platform::Font font, bool turned,
                     const PageBox& plan);

} // namespace juvor
