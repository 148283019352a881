// Addresses as callers and sockets see them: a text (host name, dotted
// address or IPX network.node) with a number (the port), and the socket
// address built from them.
#pragma once

#include "platform/sockets/Winsock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class NetString
{
public:
    NetString() = default;
    explicit NetString(const char* text, std::uint16_t number = 0);
    NetString(const NetString& other);
    NetString& operator=(const NetString& other);
    virtual ~NetString() = default;

    // 1 when the text is not empty; an empty text is stored as none.
    WORD set(const char* text, std::uint16_t number);
    WORD equals(const NetString& other) const;
    // Cut at size - 1 and terminated; no text gives an empty string.
    void copyTo(char* buffer, std::size_t size) const;
    bool startsWithStar() const { return fText && (*fText)[0] == '*'; }

    const char* text() const { return fText ? fText->c_str() : nullptr; }
    std::uint16_t number() const { return fNumber; }
    void setNumber(std::uint16_t number) { fNumber = number; }

protected:
    std::unique_ptr<std::string> fText;
    std::uint16_t fNumber = 0;
};

// An address of one family, with its socket address.
class NetAddress : public NetString
{
public:
    using NetString::NetString;
    virtual void rebuild() = 0;
    virtual std::uint32_t addressNumber() = 0;
    virtual void takeFromSocketAddress() = 0;
    virtual bool isNumeric(const char* text) const = 0;
    virtual int socketAddressLength() const = 0;
    virtual SOCKADDR* socketAddress() = 0;
    virtual std::unique_ptr<NetAddress> clone() const = 0;
};

class NetIpAddress : public NetAddress
{
public:
    NetIpAddress() { rebuild(); }
    explicit NetIpAddress(const char* text, std::uint16_t port = 0) : NetAddress(text, port) { rebuild(); }
    NetIpAddress(const NetIpAddress& other) : NetAddress(other) { rebuild(); }
    NetIpAddress& operator=(const NetIpAddress& other);

    // Keeps the number.
    void setText(const char* text);

    void rebuild() override;
    std::uint32_t addressNumber() override;
    void takeFromSocketAddress() override;
    bool isNumeric(const char* text) const override;
    int socketAddressLength() const override { return sizeof(SOCKADDR_IN); }
    SOCKADDR* socketAddress() override { return reinterpret_cast<SOCKADDR*>(&fAddress); }
    std::unique_ptr<NetAddress> clone() const override { return std::make_unique<NetIpAddress>(*this); }

    const SOCKADDR_IN& in() const { return fAddress; }

private:
    SOCKADDR_IN fAddress;
};

class NetIpxAddress : public NetAddress
{
public:
    NetIpxAddress() { rebuild(); }
    explicit NetIpxAddress(const char* text, std::uint16_t socket = 0) : NetAddress(text, socket)
    {
        rebuild();
    }
    NetIpxAddress(const NetIpxAddress& other) : NetAddress(other) { rebuild(); }

    void rebuild() override;
    std::uint32_t addressNumber() override { return 0xFFFFFFFFu; }
    void takeFromSocketAddress() override;
    bool isNumeric(const char*) const override { return true; }
    int socketAddressLength() const override { return sizeof(SOCKADDR_IPX); }
    SOCKADDR* socketAddress() override { return reinterpret_cast<SOCKADDR*>(&fAddress); }
    std::unique_ptr<NetAddress> clone() const override { return std::make_unique<NetIpxAddress>(*this); }

    const SOCKADDR_IPX& ipx() const { return fAddress; }

private:
    SOCKADDR_IPX fAddress;
};
