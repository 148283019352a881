// The FTP client against pyftpdlib on loopback, serving a scratch folder:
// login, transfers both ways in both modes, listings and single commands.
#include "tests/netlib/FtpTestSupport.h"
#include "tests/netlib/PythonPeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace ftp_test;

namespace
{
namespace fs = std::filesystem;

// Read in binary so that line ends come through untouched. A file that cannot be opened gives an
// empty string, which then fails the comparison with the expected data.
std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two mebibytes in which CR, LF and CR LF stand everywhere: any line-end
// translation would show.
std::string Binary()
{
    std::string data(2 << 20, '\0');
    // The fixed seed gives the same bytes on each run.
    std::mt19937 random(11);
    // CR stands at multiples of 97 and LF at the other multiples of 89, so pairs turn up as well:
    // 1067 is 11 * 97 and 1068 is 12 * 89, which makes a CR LF there.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = i % 97 == 0 ? '\r' : i % 89 == 0 ? '\n' : static_cast<char>(random());
    return data;
}

class NetFtpLoopback : public RFtpFixture
{
protected:
    explicit NetFtpLoopback(std::vector<std::string> options = {}) : fServer("ftp_server.py", Arguments(options)) {}
    void SetUp() override
    {
        RFtpFixture::SetUp();
        // Without a port there is no server to talk to, so the test is skipped, not failed.
        if (!fServer.Port())
            GTEST_SKIP() << "pyftpdlib is not installed";
        ASSERT_TRUE(Connect(fServer.Port()));
    }
    ~NetFtpLoopback() override
    {
        // The server goes first, as it is serving the folder. The removal takes an error code so
        // that a failure cannot throw out of the destructor.
        fServer.Stop();
        std::error_code error;
        fs::remove_all(fFolder, error);
    }

    // Runs while fServer is being constructed: it makes the served folder before the server starts
    // and puts its path ahead of the options.
    std::vector<std::string> Arguments(std::vector<std::string> options)
    {
        fs::create_directories(fFolder / "served");
        options.insert(options.begin(), (fFolder / "served").string());
        return options;
    }
    fs::path Served(const std::string& name) const { return fFolder / "served" / name; }
    std::string Local(const std::string& name, const std::string& data) const
    {
        const fs::path path = fFolder / name;
        // The unnamed stream is closed at the end of this statement, so the data is in the file
        // before the path is used. The file lies outside the served folder, which keeps it apart
        // from an upload of the same name.
        std::ofstream(path, std::ios::binary) << data;
        return path.string();
    }

    // Must stay declared before fServer, whose arguments are built from it. The process id keeps
    // runs side by side out of each other's folders.
    fs::path fFolder = fs::temp_directory_path() / ("ftp-peer-" + std::to_string(::getpid()));
    RPythonPeer fServer;
};

TEST_F(NetFtpLoopback, FilesGoBothWaysUnchanged)
{
    const std::string data = Binary();
    std::ofstream(Served("down.bin"), std::ios::binary) << data;
    RFtpRun got = Run(kNetFtpRetrieve, "down.bin");
    EXPECT_EQ(got.status, 0);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not two mebibytes of data.
    EXPECT_TRUE(got.data == data) << got.data.size() << " bytes came";
    EXPECT_EQ(got.done, 1);

    got = Run(kNetFtpStore, Local("up.bin", data));
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(Contents(Served("up.bin")) == data);

    got = Run(kNetFtpAppend, Local("up.bin", "tail"));
    EXPECT_EQ(got.status, 0);
    // Four more bytes, the length of "tail": the append added to the stored file and did not
    // replace it.
    EXPECT_EQ(fs::file_size(Served("up.bin")), data.size() + 4);

    got = Run(kNetFtpStoreUnique, Local("unique.bin", "once"));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(Recorder().Errors(), std::vector<RError>{});
}

TEST_F(NetFtpLoopback, ListingsAndSingleCommands)
{
    std::ofstream(Served("a.txt")) << "a";
    EXPECT_EQ(Run(kNetFtpMakeDirectory, "sub").status, 0);
    EXPECT_TRUE(fs::is_directory(Served("sub")));
    // The session is now inside sub. It has to go back to the parent before the listings, which
    // look for a.txt and sub itself.
    EXPECT_EQ(Run(kNetFtpChangeDirectory, "sub").status, 0);
    RFtpRun where = Run(kNetFtpPrintDirectory, "");
    EXPECT_EQ(where.status, 0);
    EXPECT_EQ(where.codes.back(), 257);
    EXPECT_EQ(Run(kNetFtpParentDirectory, "").status, 0);
    const RFtpRun names = Run(kNetFtpNameList, "");
    EXPECT_EQ(names.status, 0);
    EXPECT_NE(names.data.find("a.txt"), std::string::npos);
    EXPECT_NE(names.data.find("sub"), std::string::npos);
    const RFtpRun list = Run(kNetFtpList, "");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.data.find("a.txt"), std::string::npos);
    EXPECT_EQ(Run(kNetFtpRemoveDirectory, "sub").status, 0);
    EXPECT_FALSE(fs::exists(Served("sub")));
    EXPECT_EQ(Run(kNetFtpDelete, "a.txt").status, 0);
    EXPECT_FALSE(fs::exists(Served("a.txt")));
    // An error reply ends the operation and keeps the login.
    const RFtpRun missing = Run(kNetFtpRetrieve, "missing.bin");
    EXPECT_EQ(missing.status, NETERR_FTP_REPLY);
    EXPECT_EQ(missing.done, 1);
    EXPECT_TRUE(Recorder().HasError(NETERR_FTP_REPLY));
    EXPECT_EQ(Run(kNetFtpPrintDirectory, "").status, 0);
}

TEST_F(NetFtpLoopback, ActiveModeTransfers)
{
    std::ofstream(Served("down.bin"), std::ios::binary) << "active data";
    // The false asks for active mode, in which the server connects to the client for the data.
    const RFtpRun got = Run(kNetFtpRetrieve, "down.bin", false);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.data, "active data");
    EXPECT_EQ(Run(kNetFtpStore, Local("up.bin", "sent actively"), false).status, 0);
    EXPECT_EQ(Contents(Served("up.bin")), "sent actively");
}

TEST_F(NetFtpLoopback, QuitEndsTheSessionInOrder)
{
    EXPECT_EQ(Run(kNetFtpPrintDirectory, "").status, 0);
    // Holding the session here keeps the object alive after netClose, so its final state can still
    // be read.
    const auto session = NetEngine::current()->findSession(fSession);
    auto* ftp = dynamic_cast<NetFtpSession*>(session.get());
    ASSERT_NE(ftp, nullptr);
    EXPECT_EQ(netClose(fSession, 1, 1), 0);
    fSession = kNetNoSession;
    EXPECT_EQ(ftp->state(), NetFtpSession::kStateClosed);
}

TEST_F(NetFtpLoopback, WrongPasswordIsAnErrorReply)
{
    const RFtpRun got = Run(kNetFtpPrintDirectory, "", true, "anna", "wrong");
    EXPECT_EQ(got.status, NETERR_FTP_REPLY);
    // The server's refusal, 530, is the last reply seen; no command follows a failed login.
    EXPECT_EQ(got.codes.back(), 530);
}

class NetFtpMasquerade : public NetFtpLoopback
{
protected:
    NetFtpMasquerade() : NetFtpLoopback({"--masquerade", "127.0.0.2"}) {}
};

// The 227 reply names 127.0.0.2; the data still comes from the control peer.
TEST_F(NetFtpMasquerade, PassiveDataGoesToTheControlPeer)
{
    std::ofstream(Served("down.bin"), std::ios::binary) << "from the peer";
    const RFtpRun got = Run(kNetFtpRetrieve, "down.bin");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.data, "from the peer");
}
} // namespace
