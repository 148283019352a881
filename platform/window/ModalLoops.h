// Every modal loop (a dialog's, a message box's, a popup menu's) says while
// it runs how it is cancelled, so that a request to end the program can
// unwind them all, innermost first, each answering as its Cancel does.
#pragma once

#include <cstddef>
#include <functional>

class RModalLoopScope
{
public:
    explicit RModalLoopScope(std::function<void()> cancel);
    ~RModalLoopScope();
    RModalLoopScope(const RModalLoopScope&) = delete;
    RModalLoopScope& operator=(const RModalLoopScope&) = delete;

    void Cancel() const { m_cancel(); }

private:
    std::function<void()> m_cancel;
};

std::size_t RunningModalLoops();
// Asks every running loop to end as cancelled; each returns to its caller
// once the event loop turns.
void CancelModalLoops();
