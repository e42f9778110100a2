#pragma once

#include "core/input/control_scan.h"

#include <span>

/// The readers of the data sets. Each starts behind the key letter, or behind the number where it takes one,
/// and passes over a number that it does not know. A value that cannot be read keeps what it held.
namespace juvor {

// run_data_sets.cpp

inline constexpr std::size_t kTitleLength = 28; ///< characters of the file that a title can hold

bool isPrintable(char character);
inline constexpr double kRadiansPerDegree = 3.1415926 / 180.0; ///< with the value of pi of F 5

double sineOfReposeAngle(double degrees); ///< what F 5 keeps of its angle
void readTitle(ControlScan& scan);
void readF(ControlScan& scan, int number);

// grid_data_sets.cpp

void readG(ControlScan& scan, int number);
bool hasUsableSizes(const Model& model);

/// Reads znumber cumulative percentages of the depth into entries 1 and up, as far as there is room.
/// False unless they rise from 0 or more to 100.
bool readPercentages(ControlScan& scan, std::span<double> percentages);

/// Whether the columns are a box, not empty, within the unknown cells.
bool isPlanBox(const CellRanges& columns, const Grid& grid);

// water_data_sets.cpp

void readW(ControlScan& scan, int number);
void readManningBySection(ControlScan& scan); ///< W 5; needs the arrays

// sediment_data_sets.cpp

void readGrainSize(ControlScan& scan);      ///< S
void readSedimentInflow(ControlScan& scan); ///< I
void readSampleFraction(ControlScan& scan); ///< N
void readBedSample(ControlScan& scan);      ///< B; needs the arrays

/// Refuses an S of the size behind the last where a size of G 1 has none: the sizes are numbered from 1.
/// Where all have one, warns of that S, and of an N that gives a size beyond them a fraction: neither is
/// used.
void checkSizesBeyondG1(ControlScan& scan);

// display_data_sets.cpp

void readColourClasses(ControlScan& scan, int variable); ///< H
void readContourLevels(ControlScan& scan);               ///< L
void readP(ControlScan& scan, int number);

} // namespace juvor
