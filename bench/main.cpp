#include "bench/benchmarks.h"
#include "core/base/fatal_error.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <malloc.h>
#include <string_view>
#include <vector>

namespace juvor {
namespace {

struct Benchmark {
    const char* name;
    void (*run)();
};

constexpr std::array kBenchmarks{
    Benchmark{"flow", benchFlow},       Benchmark{"solvers", benchSolvers},
    Benchmark{"threads", benchThreads}, Benchmark{"crowded", benchCrowded},
    Benchmark{"files", benchFiles},     Benchmark{"picture", benchPicture},
    Benchmark{"terrain", benchTerrain},
};

bool isBenchmark(std::string_view name)
{
    return std::ranges::find(kBenchmarks, name, &Benchmark::name) != kBenchmarks.end();
}

void printUsage()
{
    std::fputs("usage: juvor_bench [NAME...]\nRuns the named benchmarks, or all:", stderr);
    for (const Benchmark& benchmark : kBenchmarks)
        std::fprintf(stderr, " %s", benchmark.name);
    std::fputs("\n", stderr);
}

void run(const Benchmark& benchmark)
{
    std::printf("== %s\n", benchmark.name);
    const ScratchFolder folder;
    benchmark.run();
}

} // namespace
} // namespace juvor

int main(int argc, char** argv)
{
    using namespace juvor;
    // A fresh program gives each field pages of its own; after the first model has been freed, the allocator
    // would take later fields from its heap instead, and the sweeps would meet another layout of memory.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::vector<std::string_view> names(argv + 1, argv + argc);
    if (!std::ranges::all_of(names, isBenchmark)) {
        printUsage();
        return static_cast<int>(Exit::Usage);
    }
    endProcessOnError([&] {
        for (const Benchmark& benchmark : kBenchmarks)
            if (names.empty() || std::ranges::count(names, benchmark.name) > 0)
                run(benchmark);
    });
}
