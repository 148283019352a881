// The HTTP client against Python's http.server on loopback, serving a
// scratch folder: what a real server sends arrives as it was sent.
#include "tests/netlib/HttpTestSupport.h"
#include "tests/netlib/PythonPeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace http_test;

namespace
{
// Each test gets its own server process and folder, and is skipped where the server cannot start.
// Files may be written after the server is up, since it serves the folder's current contents.
class NetHttpLoopback : public RHttpFixture
{
protected:
    void SetUp() override
    {
        RHttpFixture::SetUp();
        if (!fServer.Port())
            GTEST_SKIP() << "python3's http.server did not start";
    }
    // The server is stopped before its folder is removed. The error_code form of remove_all
    // reports failure without throwing, which matters in a destructor.
    ~NetHttpLoopback() override
    {
        fServer.Stop();
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
    }

    static std::filesystem::path MakeFolder()
    {
        // The process id keeps test programs that run side by side out of each other's folder.
        const auto folder =
            std::filesystem::temp_directory_path() / ("http-peer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }
    // Fills the file with bytes from a fixed seed, so a given size yields the same content on each
    // run, and returns them for comparison with what arrives.
    std::string WriteFile(const std::string& name, std::size_t size)
    {
        std::string data(size, '\0');
        std::mt19937 random(7);
        for (char& c : data)
            c = static_cast<char>(random());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any request can ask for it.
        std::ofstream(fFolder / name, std::ios::binary) << data;
        return data;
    }

    // Declared before fServer because members are built in this order and the server's arguments
    // read the folder's path.
    std::filesystem::path fFolder = MakeFolder();
    RPythonPeer fServer{"http_server.py", {fFolder.string()}};
};

TEST_F(NetHttpLoopback, AMebibyteArrivesExactlyWithItsCounts)
{
    const std::string data = WriteFile("big.bin", 1 << 20);
    RAsk ask(Url(fServer.Port(), "/big.bin"));
    // The body is 1048576 bytes, sixteen times this buffer, so it cannot arrive in a single
    // filling.
    ask.bufferSize = 64 * 1024;
    const RExchange got = Ask(ask);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.codes, std::vector<int>{200});
    // Compared inside EXPECT_TRUE so that a mismatch prints the size and not a mebibyte of binary
    // data.
    EXPECT_TRUE(got.body == data) << got.body.size() << " bytes arrived";
    ASSERT_FALSE(got.events.empty());
    const RHttpEvent& done = got.events.back();
    EXPECT_EQ(done.event, NETEVT_HTTP_DONE);
    // The final event's p1 counts body bytes and its p2 header bytes.
    EXPECT_EQ(done.p1, data.size());
    // The recorded lines lack their line ends, so each adds 2 for CR and LF: "Content-Length:
    // 5000" is 20 characters and counts as 22.
    std::uint32_t headerBytes = 0;
    for (const std::string& line : got.headers)
        headerBytes += static_cast<std::uint32_t>(line.size() + 2);
    EXPECT_EQ(done.p2, headerBytes + 2); // and the empty line
}

TEST_F(NetHttpLoopback, ABodyThatOnlyTheCloseEnds)
{
    const RExchange got = Ask(RAsk(Url(fServer.Port(), "/close-delimited")));
    EXPECT_EQ(got.status, 0);
    std::string expected;
    // A hundred lines of 25 bytes, 2500 in all; losing the tail when the connection closes would
    // show here.
    for (int i = 0; i < 100; ++i)
        expected += "until the server closes\r\n";
    EXPECT_EQ(got.body, expected);
}

TEST_F(NetHttpLoopback, HeadHasNoBody)
{
    WriteFile("page.html", 5000);
    const RExchange got = Ask(RAsk(Url(fServer.Port(), "/page.html"), kNetHttpHead));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.body, "");
    // The header still names the file's 5000 bytes although none follow, so the client has to end
    // a HEAD response at the empty line and not wait for the length.
    EXPECT_NE(std::find(got.headers.begin(), got.headers.end(), "Content-Length: 5000"), got.headers.end());
}

TEST_F(NetHttpLoopback, A404IsReportedAndStillDelivered)
{
    const RExchange got = Ask(RAsk(Url(fServer.Port(), "/missing.html")));
    EXPECT_EQ(got.status, NETERR_HTTP_STATUS);
    EXPECT_EQ(got.codes, std::vector<int>{404});
    EXPECT_FALSE(got.headers.empty());
    // The server's error page mentions the code, which shows that the body was read even though
    // the status is an error.
    EXPECT_NE(got.body.find("404"), std::string::npos);
    EXPECT_TRUE(Recorder().HasError(NETERR_HTTP_STATUS));
    for (const RError& error : Recorder().Errors())
        if (error.code == NETERR_HTTP_STATUS)
        {
            EXPECT_EQ(error.p1, 0u);
        }
}
} // namespace
