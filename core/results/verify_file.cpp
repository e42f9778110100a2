/*
 * Collects measured profiles by scanning for the letter P, which is followed by x, y, a count and
 * that many pairs of level and value. Other characters between profiles are skipped. One malformed
 * profile discards those already read, whereas reaching a limit keeps them.
 */
#include "core/results/verify_file.h"

#include "core/base/scanner.h"

namespace juvor {
namespace {

constexpr int kMostSteps = 10'000;
constexpr std::size_t kMostProfiles = 20;
constexpr int kMostValues = 20;

std::optional<MeasuredProfile> readProfile(Scanner& scanner)
{
    MeasuredProfile profile;
    int count = 0;
    if (!scanner.read(profile.x, profile.y, count) || count > kMostValues)
        return std::nullopt;
    for (int n = 0; n < count; ++n) {
        MeasuredValue& measured = profile.values.emplace_back();
        if (!scanner.read(measured.level, measured.value))
            return std::nullopt;
    }
    scanner.skipSpace();
    return profile;
}

} // namespace

std::optional<std::vector<MeasuredProfile>> ReadVerify()
{
    std::optional<Scanner> scanner = Scanner::open("verify");
    if (!scanner)
        return std::nullopt;

    std::vector<MeasuredProfile> profiles;
    for (int step = 0; step < kMostSteps && !scanner->atEnd(); ++step) {
        if (scanner->next() != 'P')
            continue;
        // The P of a 21st profile is already taken here; its numbers stay unread, so the scanner
        // is left short of the end.
        if (profiles.size() == kMostProfiles)
            break;
        const std::optional<MeasuredProfile> profile = readProfile(*scanner);
        if (!profile)
            return std::nullopt;
        profiles.push_back(*profile);
    }
    warnIfStoppedEarly(*scanner);
    return profiles;
}

} // namespace juvor
