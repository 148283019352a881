// Windows as drop targets. A registered target hears a drag entering, moving
// over and leaving its window, and the drop; the dragged data is read by the
// program's private format names, as the clipboard carries them.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWnd;

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;

// What is being dragged, by format name.
class COleDataObject
{
public:
    virtual ~COleDataObject() = default;
    virtual bool IsDataAvailable(const char* formatName) const = 0;
    // Empty when the data holds nothing in the format.
    virtual std::vector<std::uint8_t> GetData(const char* formatName) const = 0;
};

// The class library's drop target: derive, answer the effect a drop at the
// point would have, and register on a window. Points are client coordinates;
// the key state carries the MK_ flags.
class COleDropTarget
{
public:
    COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;
    virtual ~COleDropTarget();

    // False for a window that is not shown on screen (no widget to drop on).
    BOOL Register(CWnd* window);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave(CWnd* window);
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point);

private:
    class RFilter;
    struct RRegistration;
    std::unique_ptr<RRegistration> m_registration;
};

// OLE start-up and the object factories have nothing to set up here.
inline BOOL AfxOleInit() { return TRUE; }
