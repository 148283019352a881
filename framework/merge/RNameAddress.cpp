/*
 * Turns a format text into lines of literal text and placeholders, then fills those lines with an
 * entry's fields or lists the field numbers they stand for. The constructor does all the parsing;
 * the other methods only walk the parsed lines, so one object can serve many entries. The static
 * helpers parse the format anew on each call.
 */
#include "framework/merge/RNameAddress.h"

RNameAddress::RNameAddress(const RMBCString& format)
{
    const std::string& text = format.ToStdString();
    m_Lines.emplace_back();
    // Literal text goes to the line's leading text until the first
    // placeholder, then to the text following the latest placeholder.
    auto literal = [this]() -> std::string&
    {
        // Looked up afresh on each call, because adding a line or placeholder can move the strings
        // inside their vectors.
        RLine& line = m_Lines.back();
        return line.placeholders.empty() ? line.leading : line.placeholders.back().following;
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\n')
        {
            m_Lines.emplace_back();
        }
        else if (c == '{' && i + 1 < text.size() && text[i + 1] == '{')
        {
            // Skipping the second brace keeps it from opening a placeholder, so "{{1}" gives the
            // text "{1}".
            literal() += '{';
            ++i;
        }
        else if (c == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '7' &&
                 text[i + 2] == '}')
        {
            // "{3}" is stored as field 2. Other forms, such as "{8}" or an unclosed "{1", stay
            // literal text.
            m_Lines.back().placeholders.push_back(RPlaceholder{text[i + 1] - '1', {}});
            i += 2;
        }
        else
        {
            literal() += c;
        }
    }
}

void RNameAddress::Format(RMBCString& result, const YFieldTexts& fields) const
{
    std::string out;
    bool fAnyLine = false;
    for (const RLine& line : m_Lines)
    {
        // Written in place, and taken back when the line turns out empty.
        const std::size_t lineStart = out.size();
        if (fAnyLine)
        {
            // The line feed goes before a line, not after it, so a dropped line leaves no blank
            // one behind.
            out += '\n';
        }
        out += line.leading;
        const RPlaceholder* previous = nullptr;
        for (const RPlaceholder& placeholder : line.placeholders)
        {
            const RMBCString& value = *fields[placeholder.field];
            if (value.IsEmpty())
            {
                continue;
            }
            if (previous)
            {
                // A separator waits until another filled placeholder follows: "{1}, {2} {3}" with
                // A, nothing and C gives "A, C", losing the space after {2}.
                out += previous->following;
            }
            out += value.ToStdString();
            previous = &placeholder;
        }
        // A line without placeholders is kept, even a blank one.
        if (!line.placeholders.empty() && !previous)
        {
            out.resize(lineStart);
            continue;
        }
        if (!line.placeholders.empty())
        {
            // The text after the last placeholder closes the line even if that placeholder is
            // empty: "({1} {2})" with only A gives "(A)".
            out += line.placeholders.back().following;
        }
        fAnyLine = true;
    }
    result = RMBCString(std::move(out));
}

void RNameAddress::GetFieldNumbers(RArray<unsigned char>& numbers, const YFieldNumbers& mapping) const
{
    numbers.Empty();
    for (const RLine& line : m_Lines)
    {
        for (const RPlaceholder& placeholder : line.placeholders)
        {
            numbers.Append(mapping[placeholder.field]);
        }
    }
}

void RNameAddress::FormatNameAddress(RMBCString& result, const RMBCString& format, const RMBCString& field1,
                                     const RMBCString& field2, const RMBCString& field3,
                                     const RMBCString& field4, const RMBCString& field5,
                                     const RMBCString& field6, const RMBCString& field7)
{
    RNameAddress(format).Format(result, {&field1, &field2, &field3, &field4, &field5, &field6, &field7});
}

void RNameAddress::FormatNameAddress(RArray<unsigned char>& fieldNumbers, const RMBCString& format,
                                     unsigned char field1, unsigned char field2, unsigned char field3,
                                     unsigned char field4, unsigned char field5, unsigned char field6,
                                     unsigned char field7)
{
    RNameAddress(format).GetFieldNumbers(fieldNumbers,
                                         {field1, field2, field3, field4, field5, field6, field7});
}
