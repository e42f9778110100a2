#pragma once

#include "core/model/records.h"
#include "ui/graphics/page.h"

namespace juvor {

/// The record of Display::Bio that holds the classes of the bed-level change.
inline constexpr int kBedChangeClasses = 14;

/// The class of a value: a limit belongs to the class below it, and the last class has no upper end.
/// The table must not be empty.
int classOf(const BioData& classes, double value);

/// The colour and the pattern that the codes of a class stand for.
platform::Fill fillOf(const BioData& classes, int index);

/// A box for each class, from the bottom up, with its upper limit beside it.
void drawClassLegend(Picture& picture, const BioData& classes, platform::Font font);

} // namespace juvor
