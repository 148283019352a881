// The parts of an http url as the client needs them, and the resolution of
// a Location against the url it answered (RFC 3986 section 5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct NetHttpUrl
{
    std::string host;      // without the port
    std::uint16_t port = 0; // 0 when the url names none
    std::string path;      // from its "/", "/" when there is none

    // "host" or "host:port", as the Host header gives it.
    std::string authority() const;
    // Scheme, host and port: where a request's credentials may go.
    bool sameOrigin(const NetHttpUrl& other) const;
};

// Nothing for a url holding a control character or a space, a scheme other
// than http, a host over 255 characters or a port outside 1 to 65535.
std::optional<NetHttpUrl> ParseHttpUrl(const std::string& url);
// The reference resolved against the base url; a reference with a scheme
// stands as it is.
std::string ResolveHttpReference(const std::string& base, const std::string& reference);
