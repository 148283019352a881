/*
 * Splits a command line into arguments in one left-to-right pass, and quotes single values for the
 * way back. The program name is read first under simpler rules, in which a backslash has no
 * special meaning. The later arguments share one loop that tracks the quoting state and the length
 * of the current backslash run.
 */
#include "platform/system/CommandLine.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

std::vector<std::string> CommandLineToArgv(std::string_view line)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at == line.size())
        return arguments;

    std::string program;
    // An opening quote without a closing one takes the rest of the line as the program name.
    if (line[at] == '"')
    {
        ++at;
        while (at < line.size() && line[at] != '"')
            program.push_back(line[at++]);
        if (at < line.size())
            ++at;
    }
    else
    {
        while (at < line.size() && !IsBlank(line[at]))
            program.push_back(line[at++]);
    }
    arguments.push_back(std::move(program));

    while (at < line.size() && IsBlank(line[at]))
        ++at;
    while (at < line.size())
    {
        std::string argument;
        int quotes = 0; // quotes seen in the current run; odd means quoting
        std::size_t backslashes = 0;
        while (at < line.size())
        {
            const char c = line[at];
            // A blank ends the argument only outside quotes; inside them it is copied like other
            // characters.
            if (IsBlank(c) && quotes == 0)
                break;
            if (c == '\\')
            {
                argument.push_back(c);
                ++backslashes;
                ++at;
                continue;
            }
            if (c != '"')
            {
                argument.push_back(c);
                backslashes = 0;
                ++at;
                continue;
            }
            // The backslashes are already in the argument, so half of them are removed here. For
            // three and a quote, one goes, and the last of the remaining two becomes the quote,
            // leaving \".
            argument.resize(argument.size() - backslashes / 2);
            if (backslashes % 2 == 1)
            {
                argument.back() = '"';
                backslashes = 0;
                ++at;
                continue;
            }
            backslashes = 0;
            ++quotes;
            ++at;
            while (at < line.size() && line[at] == '"')
            {
                // The count includes the quote that opened quoting. In "a""b" the opening quote
                // makes it 1 and the pair after a makes it 3, which adds a literal quote and ends
                // quoting.
                if (++quotes == 3)
                {
                    argument.push_back('"');
                    quotes = 0;
                }
                ++at;
            }
            // Two quotes are an opening and a closing one, so quoting is off again.
            if (quotes == 2)
                quotes = 0;
        }
        arguments.push_back(std::move(argument));
        while (at < line.size() && IsBlank(line[at]))
            ++at;
    }
    return arguments;
}

std::string QuoteCommandLineArgument(std::string_view value)
{
    // An empty value must be quoted, or it would vanish between the blanks.
    if (!value.empty() && value.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : value)
    {
        if (c == '\\')
        {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}
