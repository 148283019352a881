// A web server that answers from a script, for what a real one will not do:
// odd framing, redirect chains, silence, a close in the body. It listens on
// a loopback address of its own choosing, answers each request read with
// the next response, and records every request with the client's port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace http_test
{
struct RResponse
{
    std::string text;
    bool close = false; // the server closes the connection after the text
    bool silent = false; // says nothing and waits for the client to go
};

struct RSeenRequest
{
    std::string text;
    std::uint16_t clientPort = 0;
};

class RScriptedHttpServer
{
public:
    explicit RScriptedHttpServer(std::vector<RResponse> responses, const char* address = "127.0.0.1")
        : fResponses(std::move(responses))
    {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &bound.sin_addr);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
        ::listen(fListener, 8);
        socklen_t length = sizeof bound;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&bound), &length);
        fPort = ntohs(bound.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    ~RScriptedHttpServer() { Stop(); }

    std::uint16_t Port() const { return fPort; }
    // Every request read, once the server has stopped.
    std::vector<RSeenRequest> Requests()
    {
        Stop();
        std::lock_guard guard(fLock);
        return fSeen;
    }

private:
    void Stop()
    {
        if (!fThread.joinable())
            return;
        ::shutdown(fListener, SHUT_RDWR);
        {
            std::lock_guard guard(fLock);
            if (fPeer >= 0)
                ::shutdown(fPeer, SHUT_RDWR);
        }
        fThread.join();
        ::close(fListener);
    }

    void Serve()
    {
        std::size_t next = 0;
        while (next < fResponses.size())
        {
            sockaddr_in client{};
            socklen_t length = sizeof client;
            const int peer = ::accept(fListener, reinterpret_cast<sockaddr*>(&client), &length);
            if (peer < 0)
                return;
            {
                std::lock_guard guard(fLock);
                fPeer = peer;
            }
            std::string pending;
            bool open = true;
            while (open && next < fResponses.size())
            {
                std::string request;
                if (!ReadRequest(peer, pending, request))
                    break;
                {
                    std::lock_guard guard(fLock);
                    fSeen.push_back({request, ntohs(client.sin_port)});
                }
                const RResponse& response = fResponses[next++];
                if (response.silent)
                {
                    char sink[256];
                    while (::recv(peer, sink, sizeof sink, 0) > 0)
                    {
                    }
                    break;
                }
                ::send(peer, response.text.data(), response.text.size(), MSG_NOSIGNAL);
                open = !response.close;
            }
            {
                std::lock_guard guard(fLock);
                fPeer = -1;
            }
            ::close(peer);
        }
    }

    // The head up to its empty line and a body of its Content-Length.
    static bool ReadRequest(int peer, std::string& pending, std::string& request)
    {
        char buffer[65536];
        for (;;)
        {
            const std::size_t head = pending.find("\r\n\r\n");
            if (head != std::string::npos)
            {
                std::size_t body = 0;
                const std::size_t field = pending.find("Content-Length: ");
                if (field != std::string::npos && field < head)
                    body = std::stoul(pending.substr(field + 16));
                if (pending.size() >= head + 4 + body)
                {
                    request = pending.substr(0, head + 4 + body);
                    pending.erase(0, head + 4 + body);
                    return true;
                }
            }
            const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::vector<RResponse> fResponses;
    int fListener = -1;
    int fPeer = -1;
    std::uint16_t fPort = 0;
    std::thread fThread;
    std::mutex fLock;
    std::vector<RSeenRequest> fSeen;
};
} // namespace http_test
