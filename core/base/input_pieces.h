#pragma once

#include "core/base/scanner.h"

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace juvor {

/// An input file that is too large to hold in memory, handed out in pieces of whole lines.
class InputPieces {
public:
    /// Whether a line that begins with this character may begin a piece: it must not continue a record.
    using MayBegin = bool (*)(char);

    /// Nothing if the file (see findInputFile) is missing or cannot be opened.
    static std::optional<InputPieces> open(std::string_view name, MayBegin mayBegin);

    /// Nothing at the end of the file. A read error ends the program (Exit::FileOrMemory).
    std::optional<Scanner> next();

private:
    InputPieces(std::string name, MayBegin mayBegin);

    /// Appends the next characters of the file; false if they were its last.
    bool readMore(std::string& text);

    std::string name_;
    MayBegin mayBegin_;
    std::ifstream file_;
    std::string readAhead_;
    long nextLine_ = 1;
};

} // namespace juvor
