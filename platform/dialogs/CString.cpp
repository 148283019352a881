/*
 * Loads string resources into the text, formats it printf-style and compares it. Both Format
 * overloads go through FormatList, which builds a new string before the old text is replaced, so
 * an argument may point into this string's own text.
 */
#include "platform/dialogs/CString.h"

#include "platform/resources/Resources.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace
{
std::string FormatList(const char* format, va_list arguments)
{
    va_list measure;
    // The first pass only measures and uses up its argument list, so it works on a copy. An empty
    // result or a format error gives an empty string.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
} // namespace

BOOL CString::LoadString(UINT id)
{
    m_text.clear();
    if (id == 0 || id > 0xFFFF)
        return FALSE;
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
    const HINSTANCE module = AfxFindResourceHandle(name, RT_STRING);
    const HRSRC entry = FindResource(module, name, RT_STRING);
    if (!entry)
        return FALSE;
    std::vector<char> buffer(SizeofResource(module, entry) + 1);
    const int length = ::LoadString(module, id, buffer.data(), static_cast<int>(buffer.size()));
    m_text.assign(buffer.data(), static_cast<std::size_t>(length));
    return TRUE;
}

void CString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    m_text = FormatList(format ? format : "", arguments);
    va_end(arguments);
}

void CString::Format(UINT formatId, ...)
{
    CString format;
    // A missing resource leaves the format empty, and so the result.
    format.LoadString(formatId);
    va_list arguments;
    va_start(arguments, formatId);
    m_text = FormatList(format.GetString(), arguments);
    va_end(arguments);
}

int CString::Compare(const char* other) const
{
    // Null compares like an empty string.
    return std::strcmp(m_text.c_str(), other ? other : "");
}

int CString::CompareNoCase(const char* other) const
{
    return strcasecmp(m_text.c_str(), other ? other : "");
}
