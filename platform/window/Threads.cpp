/*
 * Builds waitable threads, events and mutexes on the C++ standard library. A handle is a key into
 * one shared table; the functions look the object up, change it under the table's single lock and
 * notify its single condition when something may have become ready. Waits collect their objects
 * once, then test them again after each wake. Helpers ending in Locked expect the caller to hold
 * that lock, which is not recursive. Critical sections stay outside all this and wrap a recursive
 * mutex directly.
 */
#include "platform/window/Threads.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInternals.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>
#include <unordered_map>
#include <vector>

namespace
{
// Known here only so that CreateThread can refuse it.
constexpr DWORD CREATE_SUSPENDED = 0x00000004;
// Exit code a thread keeps when its start routine ends without returning a value.
constexpr DWORD kThreadFailed = 0xFFFFFFFF;

// One record serves all kinds: events use manualReset and signalled, mutexes owner and recursion,
// threads signalled and exitCode.
struct RKernelObject
{
    enum class RKind
    {
        Event,
        Mutex,
        Thread
    };
    RKind kind = RKind::Event;
    bool manualReset = false;
    bool signalled = false;
    DWORD owner = 0; // a mutex's owning thread
    int recursion = 0;
    // A thread that itself returns 0x103 looks as if it still runs; wait on the handle to learn
    // whether it has ended.
    DWORD exitCode = STILL_ACTIVE;
};
using RObjectPtr = std::shared_ptr<RKernelObject>;

// One lock and one condition for every object: a signal wakes all waiters,
// each checks its own objects again.
struct RKernel
{
    std::mutex lock;
    std::condition_variable changed;
    std::unordered_map<std::uint32_t, RObjectPtr> objects;
    std::uint32_t nextHandle = 0x100;
};

RKernel& Kernel()
{
    static RKernel* kernel = new RKernel; // detached threads may signal during exit
    return *kernel;
}

HANDLE AddLocked(RObjectPtr object)
{
    RKernel& kernel = Kernel();
    const HANDLE handle(kernel.nextHandle);
    // Handles go 0x100, 0x104 and so on. Closing one does not free its number for the next object,
    // so a stale handle finds nothing instead of a newer object.
    kernel.nextHandle += 4;
    kernel.objects.emplace(handle.id, std::move(object));
    return handle;
}

// The shared pointer keeps the object alive for the caller even if its handle is closed meanwhile.
RObjectPtr FindLocked(HANDLE handle)
{
    const auto found = Kernel().objects.find(handle.id);
    return found == Kernel().objects.end() ? nullptr : found->second;
}

bool ReadyLocked(const RKernelObject& object, DWORD thread)
{
    // The owner finds its own mutex ready, which lets a thread wait on it again without blocking
    // itself.
    if (object.kind == RKernelObject::RKind::Mutex)
        return object.owner == 0 || object.owner == thread;
    return object.signalled;
}

// Applies what a successful wait does to an object. Manual-reset events and ended threads stay
// signalled and let every waiter through; an automatic event is cleared and so lets one through.
void ConsumeLocked(RKernelObject& object, DWORD thread)
{
    if (object.kind == RKernelObject::RKind::Mutex)
    {
        object.owner = thread;
        ++object.recursion;
    }
    else if (object.kind == RKernelObject::RKind::Event && !object.manualReset)
        object.signalled = false;
}
} // namespace

HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId)
{
    if (!start || (flags & CREATE_SUSPENDED))
        return HANDLE();
    auto object = std::make_shared<RKernelObject>();
    object->kind = RKernelObject::RKind::Thread;
    std::promise<DWORD> started;
    std::future<DWORD> startedId = started.get_future();
    std::thread(
        [object, start, parameter, started = std::move(started)]() mutable
        {
            // The queue must exist before the id is handed over, because the creator may post to
            // the thread as soon as it has the id.
            window_detail::CurrentQueue();
            started.set_value(GetCurrentThreadId());
            DWORD code = kThreadFailed;
            CallFromLoop([&] { code = start(parameter); });
            // Runs before the thread is marked signalled, so whoever waits for its end does not
            // resume while this step is still under way.
            CallFromLoop([] { window_detail::ShutdownCurrentQueue(); });
            std::lock_guard lock(Kernel().lock);
            // Set under the same lock as signalled, so a waiter that sees the thread ended also
            // reads its final code.
            object->exitCode = code;
            object->signalled = true;
            Kernel().changed.notify_all();
        })
        .detach();
    // Blocks until the new thread has its queue. The thread may even finish before the handle is
    // made; the shared object then already holds the result.
    const DWORD id = startedId.get();
    if (threadId)
        *threadId = id;
    std::lock_guard lock(Kernel().lock);
    return AddLocked(object);
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode)
{
    std::lock_guard lock(Kernel().lock);
    const RObjectPtr object = FindLocked(thread);
    if (!object || object->kind != RKernelObject::RKind::Thread || !exitCode)
        return FALSE;
    *exitCode = object->exitCode;
    return TRUE;
}

HANDLE CreateEvent(void*, BOOL manualReset, BOOL initialState, const char* name)
{
    if (name)
        return HANDLE();
    auto object = std::make_shared<RKernelObject>();
    object->manualReset = manualReset != FALSE;
    object->signalled = initialState != FALSE;
    std::lock_guard lock(Kernel().lock);
    return AddLocked(object);
}

BOOL SetEvent(HANDLE event)
{
    std::lock_guard lock(Kernel().lock);
    const RObjectPtr object = FindLocked(event);
    if (!object || object->kind != RKernelObject::RKind::Event)
        return FALSE;
    // Signals are not counted: two calls before any wait still release only one waiter of an
    // automatic event. All waiters wake, the first to get the lock consumes it, the rest sleep
    // again.
    object->signalled = true;
    Kernel().changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    std::lock_guard lock(Kernel().lock);
    const RObjectPtr object = FindLocked(event);
    if (!object || object->kind != RKernelObject::RKind::Event)
        return FALSE;
    // No notify is needed, since clearing an event cannot make a waiter ready.
    object->signalled = false;
    return TRUE;
}

HANDLE CreateMutex(void*, BOOL initialOwner, const char* name)
{
    if (name)
        return HANDLE();
    auto object = std::make_shared<RKernelObject>();
    object->kind = RKernelObject::RKind::Mutex;
    if (initialOwner)
    {
        object->owner = GetCurrentThreadId();
        object->recursion = 1;
    }
    std::lock_guard lock(Kernel().lock);
    return AddLocked(object);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    const DWORD thread = GetCurrentThreadId();
    std::lock_guard lock(Kernel().lock);
    const RObjectPtr object = FindLocked(mutex);
    if (!object || object->kind != RKernelObject::RKind::Mutex || object->owner != thread)
        return FALSE;
    // Every successful wait by the owner needs its own release: after two waits the first call
    // leaves recursion at 1 and the mutex held, the second frees it.
    if (--object->recursion == 0)
    {
        object->owner = 0;
        Kernel().changed.notify_all();
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE object)
{
    std::lock_guard lock(Kernel().lock);
    // Only the table entry goes. A running thread carries on, and waits already begun keep their
    // own reference.
    return Kernel().objects.erase(object.id) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD timeoutMs)
{
    return WaitForMultipleObjects(1, &object, FALSE, timeoutMs);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
        return WAIT_FAILED;
    const DWORD thread = GetCurrentThreadId();
    // Fixed once, so wakes meant for other objects do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(Kernel().lock);
    std::vector<RObjectPtr> objects;
    for (DWORD i = 0; i < count; ++i)
    {
        RObjectPtr object = FindLocked(handles[i]);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    const auto satisfied = [&]() -> DWORD
    {
        // Everything is checked before anything is consumed, all under the lock, so a wait for all
        // never holds some objects while it waits for the others.
        if (waitAll)
        {
            for (const RObjectPtr& object : objects)
                if (!ReadyLocked(*object, thread))
                    return WAIT_TIMEOUT;
            for (const RObjectPtr& object : objects)
                ConsumeLocked(*object, thread);
            return WAIT_OBJECT_0;
        }
        // The lowest ready index wins: with objects 2 and 3 ready the answer is WAIT_OBJECT_0 + 2,
        // and object 3 stays untouched.
        for (DWORD i = 0; i < count; ++i)
            if (ReadyLocked(*objects[i], thread))
            {
                ConsumeLocked(*objects[i], thread);
                return WAIT_OBJECT_0 + i;
            }
        return WAIT_TIMEOUT;
    };
    bool timedOut = false;
    while (true)
    {
        // Checked once more after the time-out: the signal may have come with it.
        const DWORD answer = satisfied();
        if (answer != WAIT_TIMEOUT || timedOut)
            return answer;
        // Waiting gives up the lock but serves no messages, so do not wait here for a thread that
        // is itself waiting in SendMessage for this one.
        if (timeoutMs == INFINITE)
            Kernel().changed.wait(lock);
        else
            timedOut = Kernel().changed.wait_until(lock, deadline) == std::cv_status::timeout;
    }
}

void Sleep(DWORD ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void InitializeCriticalSection(CRITICAL_SECTION* section)
{
    // Enter, try and leave go through this pointer, so they are valid only between this call and
    // DeleteCriticalSection.
    section->lock = std::make_unique<std::recursive_mutex>();
}

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    section->lock.reset();
}

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    // The owning thread may enter again, and must leave once for each entry.
    section->lock->lock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section)
{
    return section->lock->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    section->lock->unlock();
}
