/*
 * Splits an http url into host, port and path, and resolves a possibly relative reference against
 * a base url. ParseHttpUrl checks and cuts the text. ResolveHttpReference parses the base through
 * it, takes from the base what the reference leaves out, and runs a merged path through the
 * dot-segment removal. Nothing here keeps state between calls.
 */
#include "netlib/NetHttpUrl.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace
{
constexpr std::size_t kHostLimit = 255;

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// The length of a leading "scheme:", or 0.
std::size_t SchemeLength(const std::string& text)
{
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0)
        return 0;
    std::size_t at = 1;
    while (at < text.size() && IsSchemeCharacter(text[at]))
        ++at;
    return at < text.size() && text[at] == ':' ? at + 1 : 0;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// RFC 3986 section 5.2.4, on the path without its query.
std::string RemoveDotSegments(const std::string& path)
{
    // The path must begin with "/", since the scan starts behind it. "/a/b/../c" keeps a and b,
    // drops b at "..", then keeps c: "/a/c".
    std::vector<std::string> kept;
    std::size_t at = 1;
    while (at <= path.size())
    {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(at, end - at);
        const bool last = end == path.size();
        if (segment == "..")
        {
            if (!kept.empty())
                kept.pop_back();
            // A path ending in a dot segment names a directory, so an empty segment keeps its
            // final slash: "/a/b/.." gives "/a/".
            if (last)
                kept.emplace_back();
        }
        else if (segment == ".")
        {
            if (last)
                kept.emplace_back();
        }
        else
            kept.push_back(segment);
        at = end + 1;
    }
    std::string out;
    for (const std::string& segment : kept)
        out += "/" + segment;
    return out.empty() ? "/" : out;
}

std::string WithoutDots(const std::string& pathAndQuery)
{
    // Only the part before "?" is treated, so dots and slashes inside a query survive:
    // "/a/../b?p=/../" gives "/b?p=/../".
    const std::size_t query = pathAndQuery.find('?');
    return RemoveDotSegments(pathAndQuery.substr(0, query)) +
           (query == std::string::npos ? std::string() : pathAndQuery.substr(query));
}
} // namespace

std::string NetHttpUrl::authority() const
{
    return port != 0 ? host + ":" + std::to_string(port) : host;
}

bool NetHttpUrl::sameOrigin(const NetHttpUrl& other) const
{
    // An unnamed port, 0, counts as 80, so "h" and "h:80" are one origin. The scheme needs no
    // test, as the parser refuses others than http.
    const auto effective = [](std::uint16_t p) { return p != 0 ? p : std::uint16_t{80}; };
    return EqualsIgnoringCase(host, other.host) && effective(port) == effective(other.port);
}

std::optional<NetHttpUrl> ParseHttpUrl(const std::string& url)
{
    // The cast keeps bytes above 0x7F from comparing as negative and being refused as control
    // characters.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; }))
        return std::nullopt;
    std::size_t start = 0;
    if (const std::size_t mark = url.find("://"); mark != std::string::npos && SchemeLength(url) == mark + 1)
    {
        if (!EqualsIgnoringCase(std::string_view(url).substr(0, mark), "http"))
            return std::nullopt;
        start = mark + 3;
    }
    else if (url.rfind("//", 0) == 0)
        start = 2;
    const std::size_t slash = url.find('/', start);
    std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    NetHttpUrl parts;
    parts.path = slash == std::string::npos ? "/" : url.substr(slash);
    if (const std::size_t fragment = parts.path.find('#'); fragment != std::string::npos)
        parts.path.resize(fragment);
    if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos)
    {
        const std::string digits = authority.substr(colon + 1);
        // At most five digits keep std::stoul from overflowing; the range test below then refuses
        // values such as 70000. A colon with nothing behind it fails too.
        if (digits.empty() || digits.size() > 5 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const unsigned long port = std::stoul(digits);
        if (port < 1 || port > 65535)
            return std::nullopt;
        parts.port = static_cast<std::uint16_t>(port);
        authority.resize(colon);
    }
    if (authority.empty() || authority.size() > kHostLimit)
        return std::nullopt;
    parts.host = authority;
    return parts;
}

std::string ResolveHttpReference(const std::string& base, const std::string& reference)
{
    std::string target = reference.substr(0, reference.find('#'));
    // Any scheme counts here, not only http, so the caller must still parse the result before
    // using it.
    if (SchemeLength(target) != 0)
        return target;
    const std::optional<NetHttpUrl> from = ParseHttpUrl(base);
    if (!from)
        return target;
    if (target.rfind("//", 0) == 0)
        return "http:" + target;
    const std::string origin = "http://" + from->authority();
    // An empty reference, or a bare fragment such as "#top", names the base itself, its query
    // included.
    if (target.empty())
        return origin + from->path;
    if (target[0] == '/')
        return origin + WithoutDots(target);
    // The query goes first, or a "/" inside it would be taken for the end of the directory below.
    // Base path "/a/b?x=1" with "../c" becomes "/a/../c", then "/c".
    const std::string basePath = from->path.substr(0, from->path.find('?'));
    if (target[0] == '?')
        return origin + basePath + target;
    return origin + WithoutDots(basePath.substr(0, basePath.rfind('/') + 1) + target);
}
