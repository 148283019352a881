// Makes a module the class library's resource module for a scope and puts
// the one before it back however the scope ends.
#pragma once

#include "platform/resources/Resources.h"

class RResourceHandleScope
{
public:
    // A null module leaves the current one in place.
    explicit RResourceHandleScope(HINSTANCE module) : m_Saved(AfxGetResourceHandle())
    {
        if (module != HINSTANCE())
            AfxSetResourceHandle(module);
    }
    ~RResourceHandleScope() { AfxSetResourceHandle(m_Saved); }
    RResourceHandleScope(const RResourceHandleScope&) = delete;
    RResourceHandleScope& operator=(const RResourceHandleScope&) = delete;

private:
    HINSTANCE m_Saved;
};
