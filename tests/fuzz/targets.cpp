/*
 * Tries one input file as the program would meet it. tryInput puts the input into a fresh folder
 * under the target's file name, and the target's function writes the other files around it, starts
 * a workspace and runs some letters. A FatalError is an accepted ending and becomes the returned
 * text, whereas a Finding is thrown on to the caller. The files left in the folder are checked in
 * both cases.
 */
#include "tests/fuzz/targets.h"

#include "core/base/format.h"
#include "core/input/control_reader.h"
#include "core/input/control_writer.h"
#include "core/input/grid_files.h"
#include "core/results/exports.h"
#include "core/results/probe.h"
#include "core/results/verify_file.h"
#include "core/terrain/bed_interpolation.h"
#include "core/terrain/porosity_file.h"
#include "tests/fuzz/small_case.h"
#include "tests/support/scratch_folder.h"
#include "ui/default_grid.h"

#include <cctype>
#include <filesystem>

namespace juvor::fuzz {
namespace {

namespace fs = std::filesystem;

// Writes both "control" and "koordina", so it does not suit a target whose input is one of these.
// The order matters, as the grid is fitted to the sizes in "control".
void runSmallCase(std::string_view dataSets, std::string_view letters)
{
    writeSmallControl(dataSets);
    writeFittingGrid();
    Workspace workspace;
    startShortRun(workspace);
    execute(workspace, letters);
}

void useControl()
{
    // A grid that is too large ends like a result, with an empty text, and nothing is run.
    if (asksForLargeGrid())
        return;
    writeFittingGrid();
    // Lies ready for an input that switches the porous layer on.
    putFile("porosity", "P 2 2 0 0.05 0.1 0.2 0 0.5 0.8 1\nP 3 3 0 0.05 0.1 0.2 0.4 0.5 0.8 1\n");
    Workspace workspace;
    startShortRun(workspace);
    const Model& model = workspace.model;
    writeControl(model);
    // The letters come from the input too, through the settings that were read from it.
    execute(workspace, model.settings.runLetters());
    writekoor(model.grid, model.settings);
    writespider(model);
}

/// As every kind of grid file. Few texts suit more than one kind; the first that is not refused counts.
void useKoordina()
{
    // Holds the error of the latest kind. A BadGrid leads on to the next kind, while another error
    // ends the search at once, since the text was then taken as a grid. If all five kinds are
    // refused, the error of the last one is thrown.
    std::optional<FatalError> error;
    for (const char* kind : {"K 2 0 0", "", "F 7 D", "F 7 J", "F 7 DJ"}) {
        writeSmallControl(kind);
        Workspace workspace;
        error = fatalErrorOf([&] {
            startShortRun(workspace);
            writekoor(workspace.model.grid, workspace.model.settings);
            execute(workspace, "WISB");
        });
        if (!error)
            return;
        if (error->code() != Exit::BadGrid)
            break;
    }
    throw *error;
}

/// A conduit computes on the levels as they are given; an open channel spreads them anew at its start.
void useXCYC()
{
    // An error in the first run leaves the function, so the second is tried only on levels that
    // the first accepts.
    runSmallCase("K 2 0 0\nF 7 X", "WISB");
    runSmallCase("F 7 X", "XWISB");
}

void useVerify()
{
    writeSmallControl();
    writeFittingGrid();
    Workspace workspace;
    startShortRun(workspace);
    const auto profiles = ReadVerify();
    if (!profiles)
        throw FatalError(Exit::Refused, "'verify' is malformed");
    // A profile for which there is no probe is passed over. The value goes into a file so that
    // checkWrittenFiles gets to see it.
    for (const MeasuredProfile& profile : *profiles)
        if (const std::optional<Probe> probe = Probe::at(workspace.model.grid, profile.x, profile.y))
            putFile("probed", format("%e", probe->value(workspace.model.flow.xvel, 2)));
}

/// From a first grid over the survey to a flow over its bed and its porous layer.
void useGeodata()
{
    writeSmallControl();
    Workspace workspace;
    Model& model = workspace.model;
    // The sizes are needed before the start, because the first grid is written from them. Without
    // an extent from the survey, the fitted grid takes its place.
    prescanGridSizes(model);
    if (const std::optional<PlanExtent> extent = surveyedExtent(model.grid))
        writeDefaultGrid(model.grid, *extent);
    else
        writeFittingGrid();
    startShortRun(workspace);

    const bool porous = porbed(model.grid, model.settings);
    BedInterThread(model.grid, model.settings, {});
    writekoor(model.grid, model.settings);

    // The grid with the interpolated bed replaces the first one, and the second start reads it.
    // The porous layer is switched on only if porbed reported one.
    fs::rename("koordina.new", "koordina");
    writeSmallControl(porous ? "F 7 P" : "");
    startShortRun(workspace);
    execute(workspace, "W");
}

// The name is both the file that the input is written to and the folder of its corpus, so a new
// entry needs a folder of that name for the replay test.
constexpr Target kTargets[] = {
    {"control", useControl},
    {"koordina", useKoordina},
    {"XCYC", useXCYC},
    {"result", [] { runSmallCase("", "RMISBW"); }},
    {"interpol", [] { runSmallCase("", "MISM"); }},
    {"conres.pre", [] { runSmallCase("", "ISB"); }},
    {"loggfil.pre", [] { runSmallCase("", "WISB"); }},
    {"porosity", [] { runSmallCase("F 7 P", "W"); }},
    {"bedrough", [] { runSmallCase("", "WIS"); }},
    {"innflow", [] { runSmallCase("", "WIS"); }},
    {"verify", useVerify},
    {"geodata", useGeodata},
};

/// As a word of its own, which "inflow" is not.
bool holdsNonFinite(std::string_view text)
{
    // At the start of the text, at - 1 wraps round to the largest size_t, which fails the
    // comparison and counts as no letter. So "nan" at position 0 is found, and so is "-inf", but
    // not "inflow", where an l follows.
    const auto isLetter = [&](std::size_t at) {
        return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
    };
    for (const std::string_view word : {"nan", "inf"})
        for (std::size_t at = text.find(word); at != text.npos; at = text.find(word, at + 1))
            if (!isLetter(at - 1) && !isLetter(at + word.size()))
                return true;
    return false;
}

void checkWrittenFiles(std::string_view input)
{
    // A title, the letters of F 2 and F 7, and the text of a value that a reader refuses or passes over are
    // copied as they stand.
    const bool copiesWords = input.find("nan") != input.npos || input.find("inf") != input.npos;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string text = fileText(entry);
        // The input itself lies in the folder as well and is left out by its text.
        if (text != input && !copiesWords && holdsNonFinite(text))
            throw Finding(entry.path().string() + " holds a number that is not finite");
    }
}

} // namespace

std::span<const Target> targets()
{
    // The array lasts as long as the program, so callers may keep references to its entries.
    return kTargets;
}

std::string tryInput(const Target& target, std::string_view input)
{
    const ScratchFolder folder;
    putFile(target.file, input);

    // The check comes after the error is caught, so files written before a refusal are looked at
    // too.
    const std::optional<FatalError> error = fatalErrorOf(target.use);
    checkWrittenFiles(input);
    if (!error)
        return "";
    // A text of blanks tells the user as little as none, and a status of success would hide the
    // failure from a calling script.
    if (trimmed(error->what()).empty() || error->code() == Exit::Success)
        throw Finding("an error without a text or a status");
    // The code comes first so that the replay test can tell endings apart: "8: ..." is a
    // floating-point fault there.
    return format("%d: %s", error->code(), error->what());
}

} // namespace juvor::fuzz
