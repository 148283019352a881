/*
 * Converts a path to text and back. Writing takes the operators and points from the path and joins
 * them with spaces. Reading splits the text at its semicolons, parses three number lists and
 * replays them through a memory stream, so that the path's own stream reader builds and checks the
 * result.
 */
#include "framework/images/ClipPathText.h"

#include "framework/storage/RBufferStream.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace
{
// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale.
std::string Number(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
bool ParseList(std::string_view text, std::vector<T>& out)
{
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end)
    {
        // from_chars does not skip blanks itself.
        if (*at == ' ')
        {
            ++at;
            continue;
        }
        // Twice the element limit, because a point takes two numbers.
        if (out.size() >= 2 * kMaxPathElements)
            return false;
        T value{};
        const auto result = std::from_chars(at, end, value);
        // A number must end at a space or at the end of the text, so 12x is refused.
        if (result.ec != std::errc() || (result.ptr < end && *result.ptr != ' '))
            return false;
        out.push_back(value);
        at = result.ptr;
    }
    return true;
}
} // namespace

std::string ClipPathToText(const RPath& path)
{
    std::vector<EPathOperator> operators;
    std::vector<RRealPoint> points;
    path.GetOperators(operators, points);
    std::string text =
        std::to_string(path.GetPathSize().width) + " " + std::to_string(path.GetPathSize().height);
    text += ";";
    for (std::size_t i = 0; i < operators.size(); ++i)
        text += (i ? " " : "") + std::to_string(int(operators[i]));
    text += ";";
    for (std::size_t i = 0; i < points.size(); ++i)
        text += (i ? " " : "") + Number(points[i].x) + " " + Number(points[i].y);
    return text;
}

std::optional<RClippingPath> ClipPathFromText(std::string_view text)
{
    const std::size_t first = text.find(';');
    // Both semicolons are required; a third one would land in the coordinates and fail there.
    const std::size_t second = first == std::string_view::npos ? first : text.find(';', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    std::vector<std::int32_t> size;
    std::vector<std::int32_t> operators;
    std::vector<float> coordinates;
    if (!ParseList(text.substr(0, first), size) || size.size() != 2 ||
        !ParseList(text.substr(first + 1, second - first - 1), operators) ||
        !ParseList(text.substr(second + 1), coordinates) || coordinates.size() % 2 != 0)
        return std::nullopt;
    // The archive form's reader checks the stream, the counts and the numbers.
    RBufferStream stream;
    // The order and the integer widths must match what the path reader takes: size, operator
    // count, operators, point count, coordinates.
    stream << size[0] << size[1] << std::uint32_t(operators.size());
    for (std::int32_t op : operators)
        stream << op;
    stream << std::uint32_t(coordinates.size() / 2);
    for (float coordinate : coordinates)
        stream << coordinate;
    // Writing leaves the stream at its end, so it goes back to the start for the reader.
    stream.SeekAbsolute(0);
    RClippingPath path;
    try
    {
        stream >> path;
    }
    catch (YException)
    {
        return std::nullopt;
    }
    return path;
}
