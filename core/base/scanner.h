#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace juvor {

/// The name under which an input file stands in the current directory, whatever its case.
/// The exact name is preferred.
std::optional<std::string> findInputFile(std::string_view name);

/// A number ends at white space or at the end of the text. Whatever else follows its digits ("1,5", "2.5"
/// where a whole number is asked for, "0.5m") makes the whole of it something other than a number.
bool endsNumber(char character);

/// The text from `position` up to the next white space: what a reader names when it refuses a value.
std::string_view wordAt(std::string_view text, std::size_t position);

/// Reads a text character by character and number by number, independent of the locale.
/// A value that cannot be read leaves its target alone, and only the white space before it is consumed.
/// A number with characters attached to it is refused when the scanner has a heading for the refusal (every
/// input file has one), and is not a number otherwise (the text of a dialog's field).
class Scanner {
public:
    /// `name` and `firstLine` are used by place(). CR LF becomes a single line end.
    Scanner(std::string name, std::string text, long firstLine = 1);

    /// The text of input file `name`, which refuses a number with characters attached as "Input error in" the
    /// file.
    static Scanner ofInputFile(std::string name, std::string text, long firstLine = 1);

    /// The whole of an input file (see findInputFile); nothing if it is missing or cannot be read.
    static std::optional<Scanner> open(std::string_view name);

    bool atEnd() const { return position_ == text_.size(); }

    /// What has not been read yet.
    std::string_view rest() const { return std::string_view(text_).substr(position_); }

    /// The very next character; a zero character at the end.
    char next() { return atEnd() ? '\0' : text_[position_++]; }

    /// The next `count` characters, fewer at the end.
    std::string_view take(std::size_t count);

    /// The rest of the line; its line end is consumed too.
    std::string_view takeLine();

    void skipSpace();

    /// Skips the white space on this line; true if the line holds nothing more.
    bool atLineEnd();

    /// Consumes everything up to and including the next `key`; false, at the end, if there is none.
    bool skipPast(char key);

    /// Each of these skips white space first. A whole number that is too large becomes the largest one;
    /// "nan", "inf" and a real number that is too large are not numbers.
    bool read(int& value);
    bool read(long& value);
    bool read(double& value);
    bool read(char& value);

    /// Reads the values in order and stops at the first that fails.
    template <typename First, typename Second, typename... Others>
    bool read(First& first, Second& second, Others&... others)
    {
        return read(first) && read(second, others...);
    }

    /// The first line of the refusal of a number with characters attached, such as "Input error for K 1 in
    /// control"; none makes such a number unreadable.
    void refuseAttachedCharacters(std::string heading) { refusalHeading_ = std::move(heading); }

    /// How many characters have been consumed.
    std::size_t position() const { return position_; }

    /// Goes back to an earlier position.
    void rewind(std::size_t position) { position_ = position; }

    /// The file and the line of the last character read, or of an earlier position: "control, line 12".
    std::string place() const { return place(position_); }
    std::string place(std::size_t position) const;

private:
    std::string name_;
    std::string text_;
    long firstLine_;
    std::size_t position_ = 0;
    std::string refusalHeading_;

    /// Takes the number that ends at `end`, or refuses it if characters are attached.
    bool accept(const char* end);
};

/// For a reader that stops at a limit: logs a warning if more than white space is left, and says so.
bool warnIfStoppedEarly(const Scanner& scanner, std::string_view activity = "the reading");

} // namespace juvor
