// A grid over a browser's search results: type-ahead by item name (the
// collections' one name order, so the jump agrees with the list's order) and
// the list-box text queries answered with the names.
#pragma once

#include "collections/SearchResult.h"
#include "framework/controls/RGridCtrlBase.h"

#include <string>

// The pause after which type-ahead starts a new prefix.
inline constexpr UINT kTypeAheadPauseMs = 1000;
inline constexpr std::uintptr_t kTypeAheadTimerId = 1;

class RCollectionGridBase : public RGridCtrlBase
{
public:
    explicit RCollectionGridBase(UINT gridStyle);

    // Not owned; the owner gives null before it deletes the array.
    virtual void SetResults(RArray<SearchResult>* results) { m_pResults = results; }
    RArray<SearchResult>* GetResults() const { return m_pResults; }

    // Type-ahead: the typed character (a code point) joins the prefix, and the
    // first name at or after it is selected; answers -2 (handled).
    int CharToItem(UINT character, int current) override;

    // The prefix typed since the last pause, as cp1252.
    const std::string& GetTypeAheadPrefix() const { return m_TypeAhead; }

protected:
    // LB_GETTEXT: lParam is a std::string* that receives the name of result
    // wParam; answers its length. LB_GETTEXTLEN answers the length. An index
    // outside the results answers LB_ERR for both.
    LRESULT OnGetText(const MSG& message);
    LRESULT OnGetTextLen(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    // The label that names the row under a dragged scroll box: a hidden child
    // static in an 11-point "Fallowmere 2" font (returned in font, which the
    // caller deletes), letters widths of "I" plus extra wide; null when it
    // cannot be made.
    HWND CreateNameTip(UINT id, int letters, int extra, HFONT& font);
    // Repaints what lies under the tip, without erasing.
    void InvalidateUnderNameTip(HWND tip) const;

    // The name of result index, or null for an index outside the results.
    const char* GetResultName(int index) const;
    void NotifySelectionChange() const;

    DECLARE_MESSAGE_MAP()

private:
    void StopTypeAheadTimer();

    RArray<SearchResult>* m_pResults = nullptr;
    std::string m_TypeAhead;
    std::uintptr_t m_TypeAheadTimer = 0;
};
