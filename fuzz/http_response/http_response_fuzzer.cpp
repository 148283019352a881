// Feeds arbitrary bytes to the HTTP response machine as a server's answer,
// split where the input's first bytes say, as receives arrive; then the
// connection closes. Whatever it reads must stay inside what it was given.
#include "netlib/NetHttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
class RSink : public NetHttpResponseListener
{
public:
    void onStatusLine(const std::string& line, int code) override { fBytes += line.size() + (code > 0); }
    void onHeaderLine(const std::string& line) override { fBytes += line.size(); }
    void onBody(const char* data, std::size_t length) override
    {
        for (std::size_t i = 0; i < length; ++i)
            fBytes += static_cast<unsigned char>(data[i]) & 1u;
    }
    std::size_t fBytes = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the piece size, the second HEAD and a small line limit.
    const std::size_t piece = 1 + data[0] % 64;
    RSink sink;
    NetHttpResponse response(sink, (data[1] & 1) != 0, (data[1] & 2) != 0 ? 16 : 1024);
    const char* text = reinterpret_cast<const char*>(data + 2);
    const std::size_t length = size - 2;
    NetStatus status = 0;
    for (std::size_t at = 0; at < length && status == 0; at += piece)
        status = response.feed(text + at, piece < length - at ? piece : length - at);
    if (status == 0 && !response.complete())
        response.closed();
    return 0;
}
