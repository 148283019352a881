// The communication-settings library: where the user's and the machine's
// settings live, the user's record with its store, and the checks that tell
// whether e-mail or the web is configured. The user scope is an INI file
// readable by its owner only; the record keeps no password.
#pragma once

#include "netlib/NetConnectionConfig.h"

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct CommConfigRecord
{
    char address[256];  // the user's e-mail address
    char name[256];     // the user's name
    char server[256];   // the outgoing mail server
    std::uint16_t port; // the mail server's port; 0 the standard one
    char reserved[534];
    char browser[516]; // the web browser program; empty: the system's
};
static_assert(offsetof(CommConfigRecord, name) == 256);
static_assert(offsetof(CommConfigRecord, server) == 512);
static_assert(offsetof(CommConfigRecord, port) == 768);
static_assert(offsetof(CommConfigRecord, browser) == 1304);
static_assert(sizeof(CommConfigRecord) >= 1820);

inline constexpr int kCommConfigEmail = 3;
inline constexpr int kCommConfigWeb = 6;

// Each writes the INI file's path under the store root into path (cut to
// size) with *rootKey 0, and answers nonzero; 0 when it does not fit.
int GetNIMBRELParamCfgLocDLL(char* path, int size, int* rootKey, int reserved);
int GetNIMBRELInternalCfgLocDLL(char* path, int size, int* rootKey, int reserved);

// Fills the record from the INI file (empty fields when missing); every
// field is read within its size. Only file locations (rootKey 0) answer.
int comm_cfgGetConfigurationDLL(CommConfigRecord* record, const char* path, int rootKey);
// Stores the record; the file and its folders are made when missing, the
// file with mode 0600.
int comm_cfgSetConfigurationDLL(const CommConfigRecord* record, const char* path, int rootKey);
// Nonzero when what the kind needs is complete: e-mail for 3, a connection
// type other than 0 for 6.
int comm_cfgVerifyConfigDLL(const CommConfigRecord* record, const NetConnectionConfig* config, int kind);
// Nonzero when the address passes the library's check, name and server are
// set and the connection type is not 0.
int comm_cfgVerifyEmailConfigDLL(const CommConfigRecord* record, const NetConnectionConfig* config);

// The library's own modal settings dialog over both records: address, name,
// mail server and port, browser, and the connection (direct, type 1, or a
// dialer command, type 4, with its wait in seconds; another stored type is
// kept unless one of the two is chosen). Nonzero when the user confirmed;
// the records change only then. kind is accepted and not used.
int comm_cfgConfigureDLL(HWND parent, CommConfigRecord* record, NetConnectionConfig* config, int kind,
                         int reserved);
