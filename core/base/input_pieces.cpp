/*
 * Reads the file in chunks of 65536 characters until the text held has a line at which a piece may
 * begin, and cuts at the last such line. What lies behind the cut waits in readAhead_ and opens
 * the next piece. nextLine_ advances with the lines handed out, so each Scanner knows its line
 * number in the whole file.
 */
#include "core/base/input_pieces.h"

#include "core/base/fatal_error.h"
#include "core/base/format.h"

#include <utility>

namespace juvor {
namespace {

/// The last place behind `after` at which a piece may begin; 0 if there is none.
std::size_t lastCut(std::string_view text, std::size_t after, InputPieces::MayBegin mayBegin)
{
    for (std::size_t place = text.size() - 1; place > after; --place)
        if (text[place - 1] == '\n' && mayBegin(text[place]))
            return place;
    return 0;
}

long countLineEnds(std::string_view text)
{
    long count = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', end + 1))
        ++count;
    return count;
}

} // namespace

InputPieces::InputPieces(std::string name, MayBegin mayBegin)
    : name_(std::move(name)), mayBegin_(mayBegin), file_(name_, std::ios::binary)
{
}

std::optional<InputPieces> InputPieces::open(std::string_view name, MayBegin mayBegin)
{
    const std::optional<std::string> found = findInputFile(name);
    if (!found)
        return std::nullopt;
    InputPieces pieces(*found, mayBegin);
    return pieces.file_ ? std::optional(std::move(pieces)) : std::nullopt;
}

bool InputPieces::readMore(std::string& text)
{
    constexpr std::size_t kChunk = 1 << 16;
    const std::size_t held = text.size();
    text.resize(held + kChunk);
    // A short last read sets the fail bit as well as the end bit, which is no error, so only bad()
    // is tested.
    if (file_.read(&text[held], kChunk).bad())
        throw FatalError(Exit::FileOrMemory, format("cannot read file '%s' ", name_));
    text.resize(held + file_.gcount());
    return !file_.eof();
}

std::optional<Scanner> InputPieces::next()
{
    std::string text = std::exchange(readAhead_, {});
    // The last character held was already tried as a cut, so the next search covers only the
    // places behind it.
    for (std::size_t searched = 0; readMore(text); searched = text.size() - 1)
        if (const std::size_t cut = lastCut(text, searched, mayBegin_); cut > 0) {
            readAhead_ = text.substr(cut);
            text.resize(cut);
            break;
        }
    if (text.empty())
        return std::nullopt;
    // The text is already cut here: a first piece of 40 lines moves nextLine_ from 1 to 41.
    const long firstLine = std::exchange(nextLine_, nextLine_ + countLineEnds(text));
    return Scanner::ofInputFile(name_, std::move(text), firstLine);
}

} // namespace juvor
