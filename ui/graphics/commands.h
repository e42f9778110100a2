/*
 * Numbers the commands that windows take as plain ids, and ties ids that stand for a quantity to
 * that quantity. A command that does one thing is a constant; a command that picks one number out
 * of a list is a row in a table of Choice. Such a table works both ways: its texts and ids can
 * fill a menu, and chosen turns an incoming id back into the number. A window is handed no more
 * than the id, so an id must not occur twice among the constants and tables that the window uses.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>

/// The commands that several graphics windows share.
namespace juvor::command {

inline constexpr int kSave = 100;
inline constexpr int kBedchangeForward = 134;
inline constexpr int kBedchangeBack = 135;

inline constexpr int kShrink = 401;
inline constexpr int kEnlarge = 402;
inline constexpr int kRight = 403;
inline constexpr int kUp = 404;
inline constexpr int kDown = 405;
inline constexpr int kThick = 406;
inline constexpr int kThin = 407;
inline constexpr int kLeft = 408;
inline constexpr int kBack = 409;
inline constexpr int kVarEnlarge = 414;
inline constexpr int kVarShrink = 415;
inline constexpr int kHigher = 416;
inline constexpr int kLower = 417;
inline constexpr int kTwoPointEnlarge = 418;

// Steps that only a key gives.
inline constexpr int kPageDown = 451;
inline constexpr int kCtrlUp = 452;
inline constexpr int kCtrlDown = 453;
inline constexpr int kCtrlLeft = 454;
inline constexpr int kCtrlRight = 455;

inline constexpr int kConcentration = 700;
inline constexpr int kVelocity = 701;
inline constexpr int kDiffusion = 702;
inline constexpr int kKineticEnergy = 703;
inline constexpr int kBedSample = 930;
inline constexpr int kDominantSize = 931;
inline constexpr int kBedChanges = 935;
inline constexpr int kBedLevels = 936;
inline constexpr int kPressure = 1703;
inline constexpr int kGrid = 1704;
inline constexpr int kVelocityProfiles = 1706;

inline constexpr int kNextI = 960;
inline constexpr int kPreviousI = 961;
inline constexpr int kNextJ = 962;
inline constexpr int kPreviousJ = 963;
inline constexpr int kNextK = 964;
inline constexpr int kPreviousK = 965;

inline constexpr int kStartTimer = 9571;
inline constexpr int kEndTimer = 9581;

/// A menu item that sets a number.
struct Choice {
    const char* text;
    int id;
    int value;
};

// The ids have a gap: 705 to 707 go with 0 to 2, but 717 to 723 with 3 to 9, because kLevels takes
// 709 to 716. The number can therefore not be had by subtracting a first id and has to be looked
// up: 718 gives 4. Here 0 is a real choice, the sum.
inline constexpr auto kSizes = std::to_array<Choice>({{"~Sum", 705, 0},
                                                      {"~1", 706, 1},
                                                      {"~2", 707, 2},
                                                      {"~3", 717, 3},
                                                      {"~4", 718, 4},
                                                      {"~5", 719, 5},
                                                      {"~6", 720, 6},
                                                      {"~7", 721, 7},
                                                      {"~8", 722, 8},
                                                      {"~9", 723, 9}});

// kSectionsJ copies the first nine rows by position, so a row put in or moved among them changes
// that table too.
inline constexpr auto kSectionsI = std::to_array<Choice>({{"~2", 909, 2},
                                                          {"~5", 910, 5},
                                                          {"~8", 911, 8},
                                                          {"~11", 912, 11},
                                                          {"1~4", 913, 14},
                                                          {"1~7", 914, 17},
                                                          {"21", 915, 21},
                                                          {"25", 916, 25},
                                                          {"30", 917, 30},
                                                          {"40", 918, 40},
                                                          {"50", 919, 50},
                                                          {"60", 920, 60},
                                                          {"70", 921, 70}});

/// The first of the same numbers, under ids of their own.
inline constexpr auto kSectionsJ = [] {
    // The ids run on from here by position: row 0 gets 809 and row 8, the last, gets 817. Row 6
    // becomes {"21", 815, 21}. The array length above sets how many rows are taken, and it must
    // not exceed that of kSectionsI.
    constexpr int kFirstId = 809;
    std::array<Choice, 9> choices{};
    for (std::size_t n = 0; n < choices.size(); ++n)
        choices[n] = {kSectionsI[n].text, kFirstId + int(n), kSectionsI[n].value};
    return choices;
}();

// These ids fill the gap within those of kSizes, so a new level cannot simply take the next
// number: 717 is already a size.
inline constexpr auto kLevels = std::to_array<Choice>({{"~1", 709, 1},
                                                       {"~2", 710, 2},
                                                       {"~3", 711, 3},
                                                       {"~5", 712, 5},
                                                       {"~8", 713, 8},
                                                       {"~10", 714, 10},
                                                       {"~15", 715, 15},
                                                       {"~20", 716, 20}});

/// In seconds.
inline constexpr auto kTimerPeriods = std::to_array<Choice>({{"~2 S", 9511, 2},
                                                             {"~5 S", 9521, 5},
                                                             {"~10 S", 9531, 10},
                                                             {"2~0 S", 9541, 20},
                                                             {"50 S", 9551, 50},
                                                             {"100 S", 9561, 100}});

/// The number that the command sets, if it is one of the choices.
template <std::size_t Count>
constexpr std::optional<int> chosen(const std::array<Choice, Count>& choices, int id)
{
    // The first row with the id wins. With kLevels, 714 gives 10; with kSizes the same id gives
    // nothing, so a caller can try one table after another.
    for (const Choice& choice : choices)
        if (choice.id == id)
            return choice.value;
    // Empty rather than 0, since 0 is a value that a table may hold.
    return std::nullopt;
}

} // namespace juvor::command
