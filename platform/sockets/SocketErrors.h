// The sockets library's error codes for POSIX errno values and for
// getaddrinfo failures.
#pragma once

int SocketErrorFromErrno(int error);
int SocketErrorFromLookup(int gaiError);
