/// The entry points of libFuzzer. scripts/fuzz builds and runs them.

#include "tests/fuzz/targets.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

const juvor::fuzz::Target& chosenTarget()
{
    const char* name = std::getenv("JUVOR_FUZZ_TARGET");
    for (const juvor::fuzz::Target& target : juvor::fuzz::targets())
        if (name != nullptr && target.file == name)
            return target;
    std::cerr << "JUVOR_FUZZ_TARGET must name a folder of tests/fuzz/corpus\n";
    std::exit(EXIT_FAILURE);
}

} // namespace

/// An exception that comes out of here aborts, which libFuzzer reports like any crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const juvor::fuzz::Target& target = chosenTarget();
    juvor::fuzz::tryInput(target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
