// The framework's string: a value holding UTF-8 text. Lengths, indexes and
// substrings count characters (code points), not bytes; text stored in the
// 8-bit Western code page converts in and out through FromCp1252/ToCp1252.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class RMBCString
{
public:
    RMBCString() = default;
    RMBCString(const char* utf8);
    RMBCString(std::string utf8);
    RMBCString(std::string_view utf8);

    static RMBCString FromCp1252(std::string_view text);
    std::string ToCp1252() const;

    static RMBCString FromInteger(std::int64_t value);
    static RMBCString FromUnsigned(std::uint64_t value);
    // Fixed notation with the given number of decimals, rounded.
    static RMBCString FromDouble(double value, int decimals);

    const char* c_str() const { return m_Text.c_str(); }
    const std::string& ToStdString() const { return m_Text; }

    int GetStringLength() const;
    int GetDataLength() const { return static_cast<int>(m_Text.size()); }
    bool IsEmpty() const { return m_Text.empty(); }
    void Empty() { m_Text.clear(); }

    RMBCString& operator+=(const RMBCString& other);
    RMBCString& operator+=(const char* utf8);
    RMBCString& operator+=(char32_t character);
    friend RMBCString operator+(RMBCString left, const RMBCString& right) { return left += right; }

    friend bool operator==(const RMBCString&, const RMBCString&) = default;
    friend std::strong_ordering operator<=>(const RMBCString& left, const RMBCString& right)
    {
        return left.m_Text <=> right.m_Text;
    }

    // Negative, zero or positive, in code-point order.
    int Compare(const RMBCString& other) const;
    // The same with case folded (ASCII and the Western code page's letters).
    int iCompare(const RMBCString& other) const;

    // Character index of the first occurrence at or after start, or -1.
    int Find(const RMBCString& what, int start = 0) const;
    RMBCString Left(int count) const;
    RMBCString Mid(int start, int count = -1) const;
    RMBCString Right(int count) const;

    RMBCString& ToUpper();
    RMBCString& ToLower();
    // Removes white space at both ends.
    RMBCString& Trim();

private:
    std::string m_Text;
};
