/// The entry points of libFuzzer. scripts/fuzz builds and runs them.

#include "tests/fuzz/targets.h"

#include "core/base/parallel.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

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

/// Replaces the word that holds the first digit from a random place on.
void replaceNumber(std::string& text, std::minstd_rand& random)
{
    constexpr std::array kNumbers{"0",   "0",     "1",    "1",      "2",     "3",         "4",
                                  "5",   "6",     "11",   "17",     "40",    "-1",        "-2",
                                  "-3",  "100",   "0.5",  "0.01",   "-0.1",  "1e-6",      "10",
                                  "1e4", "1e-30", "1e30", "1e-300", "1e300", "2147483647"};
    const std::size_t digit = text.find_first_of("0123456789", random() % (text.size() + 1));
    if (digit == text.npos)
        return;
    const std::size_t first = text.find_last_of(" \n", digit) + 1;
    text.replace(first, text.find_first_of(" \n", digit) - first, kNumbers[random() % kNumbers.size()]);
}

} // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

/// Changed bytes mostly make a file that is refused, so every second change keeps its form.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room,
                                               unsigned seed)
{
    if (seed % 2 == 0)
        return LLVMFuzzerMutate(data, size, room);
    std::minstd_rand random(seed);
    std::string text(data, data + size);
    replaceNumber(text, random);
    return text.copy(reinterpret_cast<char*>(data), room);
}

/// Every loop runs in a team, however small the grid, so that the threads' share of the work is tried too.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    juvor::setSmallestSharedWork(0);
    return 0;
}

/// An exception that comes out of here aborts, which libFuzzer reports like any crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const juvor::fuzz::Target& target = chosenTarget();
    juvor::fuzz::tryInput(target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
