#pragma once

#include "core/base/format.h"

#include <string>
#include <string_view>

namespace juvor {

/// A text file that takes the place of its target only when it is complete, so that neither a full disk nor
/// a kill can cost the earlier file. Without a successful commit nothing is left behind.
class OutputFile {
public:
    explicit OutputFile(std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    template <typename... Arguments>
    void print(std::string_view pattern, const Arguments&... arguments)
    {
        appendFormat(pending_, pattern, arguments...);
        if (pending_.size() >= kChunk)
            flush();
    }

    void write(std::string_view text);

    /// False if the file could not be created or a write has failed.
    bool good() const { return good_; }

    /// Puts the file in place; false if anything went wrong on the way.
    [[nodiscard]] bool commit();

    /// For a file that the program cannot do without: a failure ends it (Exit::FileOrMemory) with this text.
    void commitOrFail(std::string_view message);

private:
    static constexpr std::size_t kChunk = 1 << 16;

    void flush();

    std::string name_;
    std::string draftName_;
    std::string pending_;
    int descriptor_;
    bool good_;
};

/// A whole OutputFile at once.
[[nodiscard]] bool writeFile(const std::string& name, std::string_view text);

/// Empties a file that grows by appending, or creates it.
[[nodiscard]] bool restartFile(const std::string& name);

/// Appends all of the text or, failing that, none of it.
[[nodiscard]] bool appendToFile(const std::string& name, std::string_view text);

} // namespace juvor
