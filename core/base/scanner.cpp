#include "core/base/scanner.h"

#include "core/base/format.h"
#include "core/base/log.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>

namespace juvor {
namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void joinLineEnds(std::string& text)
{
    std::size_t kept = text.find('\r');
    if (kept == std::string::npos)
        return;
    for (std::size_t at = kept; at < text.size(); ++at)
        if (text[at] != '\r' || text[at + 1] != '\n')
            text[kept++] = text[at];
    text.resize(kept);
}

/// Where std::from_chars, which takes no plus sign, should start; null unless a digit or a point follows the
/// sign. The text ends with a zero character.
const char* numberStart(const char* text)
{
    const char* digits = text + (*text == '+' || *text == '-');
    if (!isDigit(*digits) && *digits != '.')
        return nullptr;
    return *text == '+' ? digits : text;
}

bool hasNegativeExponent(std::string_view number)
{
    return number.find('-', 1) != std::string_view::npos;
}

} // namespace

bool endsNumber(char character)
{
    return character == '\0' || isSpace(character);
}

std::string_view wordAt(std::string_view text, std::size_t position)
{
    const std::string_view rest = text.substr(std::min(position, text.size()));
    return rest.substr(0, std::ranges::find_if(rest, endsNumber) - rest.begin());
}

std::optional<std::string> findInputFile(std::string_view name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(name, error))
        return std::string(name);

    std::optional<std::string> found;
    for (fs::directory_iterator entry(".", error), end; entry != end; entry.increment(error)) {
        const std::string candidate = entry->path().filename();
        if (std::ranges::equal(candidate, name, {}, lowerCase, lowerCase) && entry->is_regular_file(error))
            found = std::max(found.value_or(""), candidate);
    }
    return found;
}

Scanner::Scanner(std::string name, std::string text, long firstLine)
    : name_(std::move(name)), text_(std::move(text)), firstLine_(firstLine)
{
    joinLineEnds(text_);
}

std::optional<Scanner> Scanner::open(std::string_view name)
{
    const std::optional<std::string> found = findInputFile(name);
    if (!found)
        return std::nullopt;
    std::ifstream file(*found, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    std::string text(std::max<std::streamoff>(file.tellg(), 0), '\0');
    if (!file.seekg(0).read(text.data(), std::ssize(text)))
        return std::nullopt;
    return ofInputFile(*found, std::move(text));
}

Scanner Scanner::ofInputFile(std::string name, std::string text, long firstLine)
{
    Scanner scanner(name, std::move(text), firstLine);
    scanner.refuseAttachedCharacters(format("Input error in %s", name));
    return scanner;
}

std::string_view Scanner::take(std::size_t count)
{
    const std::string_view taken = rest().substr(0, count);
    position_ += taken.size();
    return taken;
}

std::string_view Scanner::takeLine()
{
    const std::string_view line = take(rest().find('\n'));
    next();
    return line;
}

void Scanner::skipSpace()
{
    while (isSpace(text_[position_]))
        ++position_;
}

bool Scanner::atLineEnd()
{
    while (text_[position_] != '\n' && isSpace(text_[position_]))
        ++position_;
    return atEnd() || text_[position_] == '\n';
}

bool Scanner::skipPast(char key)
{
    const std::size_t found = text_.find(key, position_);
    position_ = found == std::string::npos ? text_.size() : found + 1;
    return found != std::string::npos;
}

bool Scanner::read(long& value)
{
    skipSpace();
    const char* start = numberStart(&text_[position_]);
    if (start == nullptr)
        return false;
    long number = 0;
    const auto [end, error] = std::from_chars(start, text_.data() + text_.size(), number);
    if (error == std::errc::invalid_argument)
        return false;
    if (error == std::errc::result_out_of_range)
        number = *start == '-' ? -std::numeric_limits<long>::max() : std::numeric_limits<long>::max();
    if (!accept(end))
        return false;
    value = number;
    return true;
}

bool Scanner::read(int& value)
{
    constexpr long kLargest = std::numeric_limits<int>::max();
    long wide = 0;
    if (!read(wide))
        return false;
    value = static_cast<int>(std::clamp(wide, -kLargest, kLargest));
    return true;
}

bool Scanner::read(double& value)
{
    skipSpace();
    const char* start = numberStart(&text_[position_]);
    if (start == nullptr)
        return false;
    double number = 0.0;
    const auto [end, error] = std::from_chars(start, text_.data() + text_.size(), number);
    if (error == std::errc::result_out_of_range && hasNegativeExponent({start, end}))
        number = 0.0;
    else if (error != std::errc())
        return false;
    if (!accept(end))
        return false;
    value = number;
    return true;
}

bool Scanner::accept(const char* end)
{
    if (!endsNumber(*end)) {
        if (refusalHeading_.empty())
            return false;
        fail(Exit::Refused,
             format("%s\n\"%s\" is not a number: a number ends at white space or at the end of the line\n",
                    refusalHeading_, wordAt(text_, position_)),
             place(position_ + 1));
    }
    position_ = end - text_.data();
    return true;
}

bool Scanner::read(char& value)
{
    skipSpace();
    if (atEnd())
        return false;
    value = next();
    return true;
}

std::string Scanner::place(std::size_t position) const
{
    const std::string_view before = std::string_view(text_).substr(0, position);
    const auto lineEnds = std::ranges::count(before, '\n') - before.ends_with('\n');
    return format("%s, line %d", name_, firstLine_ + lineEnds);
}

bool warnIfStoppedEarly(const Scanner& scanner, std::string_view activity)
{
    if (trimmed(scanner.rest()).empty())
        return false;
    logText("Warning: %s: %s stopped at its limit, before the end of the file\n", scanner.place(), activity);
    return true;
}

} // namespace juvor
