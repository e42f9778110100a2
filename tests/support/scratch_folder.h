#pragma once

#include "core/base/fatal_error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace juvor {

/// An empty folder that is the current directory as long as the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path former_;
    std::filesystem::path path_;
};

void putFile(const std::filesystem::path& name, std::string_view text);

/// Empty if the file is missing.
std::string fileText(const std::filesystem::path& name);

/// The FatalError (or the kind of it asked for) with which the work ends, if it does.
template <typename Error = FatalError, typename Work>
std::optional<Error> fatalErrorOf(Work&& work)
{
    try {
        work();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

/// The status with which the work would end the program.
template <typename Work>
Exit exitOf(Work&& work)
{
    const std::optional<FatalError> error = fatalErrorOf(work);
    return error ? error->code() : Exit::Success;
}

} // namespace juvor
