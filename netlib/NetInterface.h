// The flat functions of the network library that run through the engine:
// start and stop, providers, sessions and their data, aborts, polling, the
// last statuses and opening a web page.
#pragma once

#include "netlib/NetAddress.h"
#include "netlib/NetObject.h"
#include "netlib/NetOpenUrl.h"
#include "netlib/NetProviderHandle.h"

std::uint16_t netInit(NetErrorCallback errorCallback, HINSTANCE instance);
std::uint16_t netTerm();
std::uint16_t netIsValidHandle(NetSessionHandle session);
std::uint16_t netOpenProvider(NetProviderHandle* handle);
std::uint16_t netReleaseProvider(NetProviderHandle* handle);
// The three openings answer the session, or kNetNoSession.
NetSessionHandle netConnectAsync(NetProviderHandle* handle, std::uint32_t mode, const NetString& address,
                                 NetSessionCallback callback, std::uintptr_t userData);
NetSessionHandle netConnect(NetProviderHandle* handle, std::uint32_t mode, const NetString& address,
                            NetSessionCallback callback, std::uintptr_t userData, DWORD timeoutMs);
// The address actually bound, with its port, is written back.
NetSessionHandle netListen(NetProviderHandle* handle, std::uint32_t mode, NetString& localAddress,
                           NetSessionCallback callback, std::uintptr_t userData);
std::uint16_t netClose(NetSessionHandle session, std::uint16_t graceful, std::uint32_t p2);
std::uint16_t netShutdown(NetSessionHandle session);
std::uint16_t netSend(NetSessionHandle session, const char* buffer, std::size_t* length,
                      std::uint32_t ignored, DWORD timeoutMs, std::uintptr_t peer);
std::uint16_t netReceive(NetSessionHandle session, char* buffer, std::size_t* length, std::size_t minimum,
                         std::uintptr_t peer);
std::uint16_t netSetBlocking(NetSessionHandle session, std::uint16_t allow);
std::uint16_t netAbort(NetSessionHandle session);
std::uint16_t netAbortAll();
std::uint16_t netRequest(NetSessionHandle session, std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3,
                         std::uint32_t a4, std::uintptr_t extra);
NetSessionCallback netSetCallback(NetSessionHandle session, NetSessionCallback callback,
                                  std::uintptr_t userData);
void netPoll();
std::uint16_t netGetLastError();
std::uint16_t netGetLastReportedError();
std::uint16_t netOpenURL(const char* url, const char* browser, NetPromptCallback prompt,
                         std::uintptr_t promptArgument);
