// Message queues: one per thread. SendMessage calls the window procedure
// directly on the window's own thread and, from another thread, waits until
// that thread serves it (a thread serves incoming sends while it waits in
// GetMessage, PeekMessage or SendMessage). Posted messages wait in the
// queue. On the Qt thread the queue is drained by Qt's event loop; there,
// GetMessage and PeekMessage also run Qt's events.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

// A window filter takes the window's messages and those of its children;
// a range of 0, 0 takes every message. GetMessage answers 0 for WM_QUIT and
// -1 for a filter window that does not exist.
BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Queues WM_CHAR (or WM_SYSCHAR) for a key press that makes a character.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
BOOL WaitMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();

// A descriptor of the calling thread's queue that is readable while a wake
// is owed: something was posted or sent, or the thread was told to quit. It
// goes quiet when GetMessage or PeekMessage finds nothing left. Wait on it
// with poll beside other descriptors; never read or close it.
int GetQueueWakeDescriptor();

// The thread id of our own threads: small numbers, stable for the thread's life.
DWORD GetCurrentThreadId();
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

// The Qt event loop, which drains the Qt thread's queue, offers each posted
// message to this filter first (the class library's pre-translation); a
// true answer means the message was handled. Answers the previous filter.
using RMessageFilter = bool (*)(MSG& message);
RMessageFilter SetMainLoopMessageFilter(RMessageFilter filter);
