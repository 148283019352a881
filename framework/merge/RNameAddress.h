// Name-and-address formats: text in which {1} to {7} stand for the fields of
// an address, {{ for a brace, and a line feed between lines. A line whose
// placeholders are all empty is left out, and an empty placeholder takes the
// separator after it (the last one the separator before it). A format is
// parsed once and then applied to any number of entries.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"

#include <array>
#include <string>
#include <vector>

class RNameAddress
{
public:
    static constexpr int kFieldCount = 7;
    // fields[k - 1] is what {k} stands for.
    using YFieldTexts = std::array<const RMBCString*, kFieldCount>;
    // numbers[k - 1] is the field number that {k} lists as.
    using YFieldNumbers = std::array<unsigned char, kFieldCount>;

    explicit RNameAddress(const RMBCString& format);

    void Format(RMBCString& result, const YFieldTexts& fields) const;
    // Empties numbers, then appends one number per placeholder in the
    // format's order.
    void GetFieldNumbers(RArray<unsigned char>& numbers, const YFieldNumbers& mapping) const;

    static void FormatNameAddress(RMBCString& result, const RMBCString& format, const RMBCString& field1,
                                  const RMBCString& field2, const RMBCString& field3,
                                  const RMBCString& field4, const RMBCString& field5,
                                  const RMBCString& field6, const RMBCString& field7);
    static void FormatNameAddress(RArray<unsigned char>& fieldNumbers, const RMBCString& format,
                                  unsigned char field1, unsigned char field2, unsigned char field3,
                                  unsigned char field4, unsigned char field5, unsigned char field6,
                                  unsigned char field7);

private:
    // A placeholder and the literal text up to the next one (or the line end).
    struct RPlaceholder
    {
        int field; // 0-based
        std::string following;
    };
    struct RLine
    {
        std::string leading;
        std::vector<RPlaceholder> placeholders;
    };

    std::vector<RLine> m_Lines;
};
