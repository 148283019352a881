// A mail server that answers from a script, for what a real server will not
// do: replies split at every byte, refusals, silence, closing in the data.
// It runs on its own thread on 127.0.0.1 and records every byte it got.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace smtp_test
{
struct RTurn
{
    enum EKind
    {
        kReply,    // the text at once
        kBytewise, // the text one byte at a time
        kSilent,   // nothing; waits for the client to go
        kClose,    // closes the connection (after some data when in the data)
        kHangUp,   // closes the connection in order once the line or data is whole
    };
    EKind kind = kReply;
    std::string text;
};

inline RTurn Reply(std::string text)
{
    return {RTurn::kReply, std::move(text)};
}

class RScriptedSmtpServer
{
public:
    // The first turn answers the connection, each later one the client's
    // next line, or its data when the turn before was a 354.
    explicit RScriptedSmtpServer(std::vector<RTurn> turns) : fTurns(std::move(turns))
    {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fListener, 1);
        socklen_t length = sizeof address;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    ~RScriptedSmtpServer()
    {
        ::shutdown(fListener, SHUT_RDWR);
        if (fThread.joinable())
            fThread.join();
        ::close(fListener);
    }

    std::uint16_t Port() const { return fPort; }
    // Everything the client wrote, once it has closed (joins the server).
    std::string Transcript()
    {
        if (fThread.joinable())
        {
            ::shutdown(fListener, SHUT_RDWR);
            fThread.join();
        }
        std::lock_guard guard(fLock);
        return fReceived;
    }

    // What the client has written so far, while it is still connected.
    std::string ReceivedSoFar()
    {
        std::lock_guard guard(fLock);
        return fReceived;
    }

private:
    void Serve()
    {
        const int peer = ::accept(fListener, nullptr, nullptr);
        if (peer < 0)
            return;
        const int on = 1;
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        bool inData = false;
        bool open = true;
        for (std::size_t i = 0; i < fTurns.size() && open; ++i)
        {
            if (i > 0 && !(inData ? ReadUntil(peer, "\r\n.\r\n", fTurns[i].kind == RTurn::kClose)
                                  : ReadUntil(peer, "\r\n", false)))
                break;
            const RTurn& turn = fTurns[i];
            switch (turn.kind)
            {
            case RTurn::kReply:
                ::send(peer, turn.text.data(), turn.text.size(), MSG_NOSIGNAL);
                break;
            case RTurn::kBytewise:
                for (const char c : turn.text)
                {
                    ::send(peer, &c, 1, MSG_NOSIGNAL);
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                break;
            case RTurn::kSilent:
                break;
            case RTurn::kHangUp:
                open = false;
                break;
            case RTurn::kClose:
            {
                const linger reset{1, 0};
                ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                open = false;
                break;
            }
            }
            inData = turn.text.rfind("354", 0) == 0;
        }
        if (open)
            ReadUntil(peer, "", false); // to the client's close
        ::close(peer);
    }

    // Reads until the received text ends with the mark (none: end of
    // stream); with early, the first data will do. false at the end of the stream.
    bool ReadUntil(int peer, const std::string& mark, bool early)
    {
        char buffer[65536];
        for (;;)
        {
            {
                std::lock_guard guard(fLock);
                if (!mark.empty() && fReceived.size() >= mark.size() + fMarked &&
                    fReceived.compare(fReceived.size() - mark.size(), mark.size(), mark) == 0)
                {
                    fMarked = fReceived.size();
                    return true;
                }
                if (early && fReceived.size() > fMarked)
                    return true;
            }
            const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            std::lock_guard guard(fLock);
            fReceived.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::vector<RTurn> fTurns;
    int fListener = -1;
    std::uint16_t fPort = 0;
    std::thread fThread;
    std::mutex fLock;
    std::string fReceived;
    std::size_t fMarked = 0;
};
} // namespace smtp_test
