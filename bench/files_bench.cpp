/*
 * Times the program's writers and readers of flow and concentration files against plain stdio
 * loops, and checks that both write the same bytes for the cells. One model filled with random
 * numbers serves all comparisons. The plain functions share a single file, "plain", so each plain
 * reader depends on the plain writer of its own format having run last.
 */
#include "bench/benchmarks.h"
#include "bench/timing.h"
#include "core/base/format.h"
#include "core/base/loops.h"
#include "core/results/concentration_file.h"
#include "core/results/result_file.h"
#include "tests/support/channel.h"
#include "tests/support/scratch_folder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <tuple>

namespace juvor {
namespace {

using CFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

CFile openFile(const char* name, const char* mode)
{
    // The deleter closes the file when the caller's handle goes out of scope. The buffered rest is
    // therefore written within the measured time, and the file is complete before anything
    // compares or reads it.
    CFile file(std::fopen(name, mode), std::fclose);
    if (!file)
        throw FatalError(Exit::FileOrMemory, format("cannot open file '%s'", name));
    return file;
}

std::array<Field3*, 9> resultFields(Flow& f)
{
    // scanResult assigns the numbers of a line in this order, so it must match the columns that
    // printResult writes.
    return {&f.xvel, &f.yvel, &f.zvel, &f.kinen, &f.epsilon, &f.flow1, &f.flow2, &f.flow3, &f.Pres};
}

/// 230,400 cells with three sizes, and values over nine orders of magnitude.
Model filledModel()
{
    Model model = Channel{.xnumber = 241, .ynumber = 49, .znumber = 21, .lnumber = 3}.allocated();
    // The generator keeps its default seed, so each run gets the same numbers. About a third of
    // the flow values are negative, which exercises the sign in the fixed-width columns.
    std::mt19937 random;
    std::uniform_real_distribution exponent(-7.0, 2.0);
    for (Field3* field : resultFields(model.flow))
        for (double& value : field->values())
            value = (random() % 3 == 0 ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
    for (Field3& conc : model.sediment.conc)
        for (double& value : conc.values())
            value = 1e-3 * std::pow(10.0, exponent(random));
    return model;
}

void printResult(Model& model)
{
    const CFile file = openFile("plain", "w");
    const Flow& f = model.flow;
    // Order and format must agree with sprintflow to the byte, ghost cells included, or
    // requireSameCells ends the benchmark.
    forEachCellInOrder(model.grid.cellsAndGhosts(), [&](int i, int j, int k) {
        std::fprintf(
            file.get(), "D %2d %2d %2d %14.8e %14.8e %14.8e %14.8e %14.8e %14.8e %14.8e %14.8e %14.8e\n", i,
            j, k, f.xvel(i, j, k), f.yvel(i, j, k), f.zvel(i, j, k), f.kinen(i, j, k), f.epsilon(i, j, k),
            f.flow1(i, j, k), f.flow2(i, j, k), f.flow3(i, j, k), f.Pres(i, j, k));
    });
}

void scanResult(Model& model)
{
    const CFile file = openFile("plain", "r");
    // The blank before D skips the line end left by the previous line. The loop stops at the first
    // line that does not yield three indices, which at the end of the file is the normal way out.
    for (Cell c; std::fscanf(file.get(), " D%d%d%d", &c.i, &c.j, &c.k) == 3;)
        for (Field3* field : resultFields(model.flow))
            std::ignore = std::fscanf(file.get(), "%lf", &(*field)(c));
}

void printConcentrations(Model& model)
{
    const CFile file = openFile("plain", "w");
    const Box all = model.grid.cellsAndGhosts();
    // Ghost cells are written along i and j, but k keeps to the inner cells, unlike in
    // printResult. The blank after the last number of a line also counts in the comparison.
    forEachCellInOrder({all.i, all.j, model.grid.cells().k}, [&](int i, int j, int k) {
        std::fprintf(file.get(), "%d %d %d ", i, j, k);
        for (const Field3& conc : model.sediment.conc)
            std::fprintf(file.get(), "%e ", conc(i, j, k));
        std::fputc('\n', file.get());
    });
}

void scanConcentrations(Model& model)
{
    const CFile file = openFile("plain", "r");
    for (Cell c; std::fscanf(file.get(), "%d%d%d", &c.i, &c.j, &c.k) == 3;)
        for (Field3& conc : model.sediment.conc)
            std::ignore = std::fscanf(file.get(), "%lf", &conc(c));
}

void compare(const char* what, Model& model, void (*plain)(Model&), void (*ours)(Model&))
{
    // The plain version runs first and leaves "plain" behind for the check that follows a writer.
    // The ratio is plain over ours: 0.50 s against 0.10 s prints 5.0.
    const double plainSeconds = secondsFor([&] { plain(model); }, 5);
    const double ourSeconds = secondsFor([&] { ours(model); }, 5);
    std::printf("%-14s %5.1f times as fast\n", what, plainSeconds / ourSeconds);
}

/// The plain writers leave the header out.
void requireSameCells(const char* name)
{
    // Comparing only the end of the file lets a header stand before the cells, while a difference
    // in any cell still fails.
    if (!fileText(name).ends_with(fileText("plain")))
        throw FatalError(Exit::ComputationFailed, format("'%s' differs from what fprintf writes", name));
}

} // namespace

void benchFiles()
{
    Model model = filledModel();
    std::printf("%zu cells, %d thread(s), against fprintf and fscanf\n", model.grid.cells().size(),
                teamSizeFor(model.grid.cells().size()));

    // Write, check and read must stay in this order: the check and scanResult need the flow
    // version of "plain", which printConcentrations overwrites below.
    compare("write result", model, printResult, [](Model& m) { sprintflow(m); });
    requireSameCells("result");
    compare("read result", model, scanResult, readres);

    compare("write conres", model, printConcentrations, [](Model& m) { writeConRes(m.grid, m.sediment); });
    requireSameCells("conres");
    // The rename has to wait until requireSameCells has read the file under its first name.
    std::filesystem::rename("conres", "conres.pre");
    compare("read conres", model, scanConcentrations, [](Model& m) { readConRes(m.grid, m.sediment); });
}

} // namespace juvor
