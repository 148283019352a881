// A loopback listener that takes callers into its backlog and never reads or
// says a word: a peer that answers nothing.
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class RSilentListener
{
public:
    RSilentListener()
    {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fSocket, 4);
        socklen_t length = sizeof address;
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
    }
    ~RSilentListener() { ::close(fSocket); }
    RSilentListener(const RSilentListener&) = delete;
    RSilentListener& operator=(const RSilentListener&) = delete;
    std::uint16_t Port() const { return fPort; }

private:
    int fSocket = -1;
    std::uint16_t fPort = 0;
};
