// The class library's command target and its message maps: a static table
// per class, chained to the base class's table. A handler is a member
// function taking the message and answering its result:
//     LRESULT OnReset(const MSG& message);
// Commands arrive as WM_COMMAND with the id and code in wParam; notifications
// as WM_NOTIFY with the NMHDR in lParam.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"

class CCmdTarget;
using RMessageHandler = LRESULT (CCmdTarget::*)(const MSG& message);

struct AFX_MSGMAP_ENTRY
{
    UINT message = 0; // a message number, WM_COMMAND, WM_NOTIFY, or a reflected OCM_ number
    UINT code = 0;    // the notification code of commands and notifications
    UINT firstId = 0; // the command or control id range of commands and notifications
    UINT lastId = 0;
    RMessageHandler handler = nullptr;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*base)();
    const AFX_MSGMAP_ENTRY* entries; // ends with an entry without handler
};

// Filled by OnCmdMsg, instead of calling, when a caller only asks who would
// handle a command.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* target = nullptr;
    RMessageHandler handler = nullptr;
};

// What OnCmdMsg's extra argument carries for a notification.
struct AFX_NOTIFY
{
    LRESULT* result = nullptr;
    NMHDR* header = nullptr;
};

// The code of a command's update request; update handlers get their update
// object in the message's lParam.
inline constexpr int CN_UPDATE_COMMAND_UI = -1;
inline constexpr int CN_COMMAND = 0;

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Routes a command: code is a WM_COMMAND notification code (or
    // CN_UPDATE_COMMAND_UI), or MAKELONG(notification code, WM_NOTIFY) with
    // an AFX_NOTIFY in extra. Answers whether a handler took it.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    // The first entry in this object's map chain for a message, its code and
    // an id (ids count only for WM_COMMAND and WM_NOTIFY entries).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    AFX_MSGMAP_ENTRY                                                                                         \
    {                                                                                                        \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map{&TheBaseClass::GetThisMessageMap, entries};                                  \
    return &map;                                                                                             \
    }

#define AFX_HANDLER(function) static_cast<RMessageHandler>(function)

#define ON_MESSAGE(message, function) AFX_MSGMAP_ENTRY{(message), 0, 0, 0, AFX_HANDLER(function)},
#define ON_COMMAND(id, function) AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, (id), (id), AFX_HANDLER(function)},
#define ON_COMMAND_RANGE(firstId, lastId, function)                                                          \
    AFX_MSGMAP_ENTRY{WM_COMMAND, CN_COMMAND, (firstId), (lastId), AFX_HANDLER(function)},
#define ON_CONTROL(code, id, function)                                                                       \
    AFX_MSGMAP_ENTRY{WM_COMMAND, static_cast<UINT>(code), (id), (id), AFX_HANDLER(function)},
#define ON_NOTIFY(code, id, function)                                                                        \
    AFX_MSGMAP_ENTRY{WM_NOTIFY, static_cast<WORD>(code), (id), (id), AFX_HANDLER(function)},
#define ON_NOTIFY_RANGE(code, firstId, lastId, function)                                                     \
    AFX_MSGMAP_ENTRY{WM_NOTIFY, static_cast<WORD>(code), (firstId), (lastId), AFX_HANDLER(function)},
// Reflected to the control that sent them.
#define ON_CONTROL_REFLECT(code, function)                                                                   \
    AFX_MSGMAP_ENTRY{OCM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_HANDLER(function)},
#define ON_NOTIFY_REFLECT(code, function)                                                                    \
    AFX_MSGMAP_ENTRY{OCM_NOTIFY, static_cast<WORD>(code), 0, 0, AFX_HANDLER(function)},

// The customary entries name their handler after the message.
#define AFX_ON_WM(message, function) AFX_MSGMAP_ENTRY{(message), 0, 0, 0, AFX_HANDLER(&ThisClass::function)},
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, OnDestroy)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, OnMove)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, OnSize)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, OnActivate)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, OnKillFocus)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, OnPaint)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, OnClose)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, OnShowWindow)
#define ON_WM_FONTCHANGE() AFX_ON_WM(WM_FONTCHANGE, OnFontChange)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, OnSetCursor)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_WM(WM_MEASUREITEM, OnMeasureItem)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, OnContextMenu)
#define ON_WM_NCLBUTTONDOWN() AFX_ON_WM(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, OnTimer)
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, OnVScroll)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, OnMouseWheel)
#define ON_WM_PARENTNOTIFY() AFX_ON_WM(WM_PARENTNOTIFY, OnParentNotify)
// One handler for every WM_CTLCOLOR* message.
#define ON_WM_CTLCOLOR()                                                                                     \
    AFX_ON_WM(WM_CTLCOLORMSGBOX, OnCtlColor)                                                                 \
    AFX_ON_WM(WM_CTLCOLOREDIT, OnCtlColor)                                                                   \
    AFX_ON_WM(WM_CTLCOLORLISTBOX, OnCtlColor)                                                                \
    AFX_ON_WM(WM_CTLCOLORBTN, OnCtlColor)                                                                    \
    AFX_ON_WM(WM_CTLCOLORDLG, OnCtlColor)                                                                    \
    AFX_ON_WM(WM_CTLCOLORSCROLLBAR, OnCtlColor)                                                              \
    AFX_ON_WM(WM_CTLCOLORSTATIC, OnCtlColor)
