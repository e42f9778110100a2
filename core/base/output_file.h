#pragma once

#include "core/base/fatal_error.h"
#include "core/base/format.h"

#include <string>
#include <string_view>

namespace juvor {

/// A file that could not be written. Fatal where the program cannot go on without the file; a caller that
/// can, catches it.
class WriteError : public FatalError {
public:
    /// `reason` as the system gives it, "No space left on device" say.
    WriteError(Exit code, std::string_view text, std::string file, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

/// A text file that takes the place of its target only when it is complete, so that neither a full disk nor
/// a kill nor a power cut can cost the earlier file. Without a successful commit nothing is left behind.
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

    /// Puts the file in place once it is on the disk; false if anything went wrong on the way.
    [[nodiscard]] bool commit();

    /// The first failure, as a WriteError with this text.
    WriteError failure(std::string_view message, Exit code = Exit::FileOrMemory) const;

    /// Commits, or throws the failure (a WriteError of Exit::FileOrMemory) with this text.
    void commitOrFail(std::string_view message);

private:
    static constexpr std::size_t kChunk = 1 << 16;

    void flush();
    /// Keeps the reason of the first failure, and gives `succeeded`.
    bool check(bool succeeded);

    std::string name_;
    std::string draftName_;
    std::string pending_;
    int descriptor_;
    bool good_;
    int error_ = 0; ///< errno of the first failure
};

/// A whole OutputFile at once.
[[nodiscard]] bool writeFile(const std::string& name, std::string_view text);

/// Empties a file that grows by appending, or creates it.
[[nodiscard]] bool restartFile(const std::string& name);

/// Appends all of the text or, failing that, none of it.
[[nodiscard]] bool appendToFile(const std::string& name, std::string_view text);

} // namespace juvor
