// What a caller holds for a provider: its type and whether it is open.
#pragma once

#include <cstdint>
#include <memory>

class NetProvider;

struct NetProviderHandleState
{
    bool isOpen = false;
    // The engine owns its providers; sessions hold theirs while they live.
    std::weak_ptr<NetProvider> provider;
};

class NetProviderHandle
{
public:
    explicit NetProviderHandle(std::int32_t type = -1)
        : type(type), state(std::make_unique<NetProviderHandleState>())
    {
    }
    NetProviderHandle(const NetProviderHandle& other)
        : type(other.type), state(std::make_unique<NetProviderHandleState>(*other.state))
    {
    }
    NetProviderHandle& operator=(const NetProviderHandle& other)
    {
        type = other.type;
        *state = *other.state;
        return *this;
    }

    std::int32_t type;
    std::unique_ptr<NetProviderHandleState> state;
};
