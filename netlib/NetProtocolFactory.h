// The protocol sessions by provider type (9 FTP, 10 SMTP, 11 HTTP): each
// client registers the maker of its session; a type without one makes none.
#pragma once

#include "netlib/NetProviderHandle.h"

#include <functional>
#include <memory>

class NetSession;

using NetProtocolSessionMaker = std::function<std::shared_ptr<NetSession>(const NetProviderHandle& handle)>;

// Answers the maker the type had; an empty maker removes it.
NetProtocolSessionMaker RegisterProtocolSession(std::int32_t type, NetProtocolSessionMaker maker);
std::shared_ptr<NetSession> MakeProtocolSession(const NetProviderHandle& handle);
