// The base of the program's dialog bars: it remembers the fly-over button
// the mouse is over, shows that control's prompt in the status bar once the
// mouse has rested on it, and opens popup menus from menu resources beside
// its controls. Also the two look-ups of the active view used program-wide.
#pragma once

#include "platform/bars/CDialogBar.h"

#include <span>

class CDataExchange;
class CMenu;
class RComponentDocument;
class RCorvaneView;
class RFlyoverButton;
class RView;

// The bar's own timer: the rest before a prompt shows.
inline constexpr UINT_PTR kFlybyTimer = 57344;
inline constexpr UINT kFlybyDelayMs = 200;

// One fly-over button of a bar: its control, the framework's kind, and the
// bitmaps normal, pushed, lit, disabled and state (0: none).
struct RBarButtonFaces
{
    UINT controlId;
    int kind;
    UINT bitmaps[5];
};

class RDialogBar : public CDialogBar
{
public:
    // A project's user interface became active or inactive.
    virtual void OnActivateProject() {}
    virtual void OnDeactivateProject() {}
    // button: the fly-over button window; entering non-zero when the mouse
    // came in, zero when it left. Always 1.
    virtual LRESULT OnFlyoverButton(WPARAM button, LPARAM entering);

    void SetHoverButton(RFlyoverButton* button);
    void ClearHoverButton();
    RFlyoverButton* GetHoverButton() const { return m_pHoverButton; }

    // Opens menu menuId to the right of control controlId, level with its
    // top, owned by the main window; answers the tracking's result.
    BOOL TrackPopupMenu(UINT controlId, UINT menuId);

protected:
    // Binds the bar's controls to their objects.
    virtual void DoDataExchange(CDataExchange*) {}
    // Binds buttons[i] to control faces[i].controlId and gives it the look
    // faces[i] names, then binds the bar's other controls.
    void PrepareButtons(std::span<RFlyoverButton> buttons, std::span<const RBarButtonFaces> faces);
    // Sends command id to the main window as its menu would, then lets the
    // bar's button of that id go.
    void RelayToMainWindow(UINT id);
    void ReleaseBarButton(UINT id);

    LRESULT OnNcHitTest(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    LRESULT OnFlyoverMessage(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    RFlyoverButton* m_pHoverButton = nullptr;
};

// Fills an empty menu object as a popup with a copy of the top-level items
// of menu resource menuId; sub-menus are taken over from the loaded menu.
// A menu object that holds a menu already is left alone; a resource that
// does not load leaves an empty popup.
void LoadPopupMenu(CMenu& menu, UINT menuId);

// The active child's view when it is the program's view, else null.
RCorvaneView* GetActiveCorvaneView();
// The framework view of the active standalone document, else null.
RView* GetActiveRView();
// While the framework has an active object, the view that holds the
// active document's selection (a project's current panel view), else null.
RView* GetActiveObjectView();
// That view's active component, else null.
RComponentDocument* GetActiveViewComponent();
