// The class library's string: UTF-8 text with value semantics, loadable from
// the string tables of the resource modules and formatted printf-style.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }
    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    // From the current resource module, else the program's own; a missing
    // string leaves the text empty and answers FALSE.
    BOOL LoadString(UINT id);
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The format is the string resource id.
    void Format(UINT formatId, ...);

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend bool operator==(const CString& left, const CString& right) { return left.m_text == right.m_text; }
    friend bool operator==(const CString& left, const char* right) { return left.Compare(right) == 0; }

private:
    std::string m_text;
};
