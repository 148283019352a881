#include "netlib/NetEmail.h"

#include <cstring>
#include <string_view>

namespace
{
// atext: letters, digits and the printable specials that need no quoting.
bool IsAtomCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr && c != '\0';
}

// One or more atoms joined by single dots.
bool IsDotAtom(std::string_view text)
{
    if (text.empty() || text.front() == '.' || text.back() == '.')
        return false;
    char previous = '\0';
    for (const char c : text)
    {
        if (c == '.' ? previous == '.' : !IsAtomCharacter(c))
            return false;
        previous = c;
    }
    return true;
}
} // namespace

std::uint16_t IsValidEmailAddress(const char* text)
{
    if (text == nullptr)
        return 0;
    const std::string_view address(text);
    if (address.size() < 5)
        return 0;
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0)
        return 0;
    const std::string_view domain = address.substr(at + 1);
    // The domain needs a dot with text on both sides: "a@b.c" at the least.
    const std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= domain.size())
        return 0;
    return IsDotAtom(address.substr(0, at)) && IsDotAtom(domain) ? 1 : 0;
}
