#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// Text from printf patterns, independent of the locale and led by the arguments' own types.
/// A conversion is %[-][0][width][.precision][l] and one of d, c, s, e, f, g; %% is the per cent sign.
/// A real number that is not finite is a FatalError (Exit::Arithmetic), so none can reach a file.
namespace juvor {

namespace detail {

using FormatArgument = std::variant<long long, double, char, std::string_view>;

template <typename T>
FormatArgument formatArgument(const T& value)
{
    if constexpr (std::is_same_v<T, char>)
        return value;
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<long long>(value);
    else
        return std::string_view(value);
}

void appendFormatted(std::string& text, std::string_view pattern, std::initializer_list<FormatArgument>);

} // namespace detail

template <typename... Arguments>
void appendFormat(std::string& text, std::string_view pattern, const Arguments&... arguments)
{
    detail::appendFormatted(text, pattern, {detail::formatArgument(arguments)...});
}

template <typename... Arguments>
std::string format(std::string_view pattern, const Arguments&... arguments)
{
    std::string text;
    appendFormat(text, pattern, arguments...);
    return text;
}

/// The text without the white space at its ends.
std::string_view trimmed(std::string_view text);

} // namespace juvor
