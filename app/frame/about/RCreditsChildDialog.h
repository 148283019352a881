// The about box's credits page: each credits text (typed resources CRDT
// 17304, 17305, ... up to the first missing one) is laid out off screen by
// a hidden rich edit and shown one page at a time, scrolling to the next.
#pragma once

#include "app/frame/about/CreditsScroll.h"
#include "controls/richedit/RRichEditCtrlEx.h"
#include "platform/dialogs/CDialog.h"
#include "platform/gdi/GdiClasses.h"

#include <cstdint>
#include <memory>
#include <span>

class RCreditsChildDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1728;
    static constexpr int kPlaceholder = 1002;
    static constexpr int kFontTarget = 1202;
    static constexpr UINT kFirstCredits = 17304;
    static constexpr std::uintptr_t kTimerId = 10;

    explicit RCreditsChildDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}
    ~RCreditsChildDialog() override;

    BOOL OnInitDialog() override;

    // The credits resource now shown or coming up below it.
    UINT CurrentCreditsId() const { return kFirstCredits + UINT(m_nPageIndex); }
    const RCreditsScroll* Scroll() const { return m_pScroll.get(); }
    bool IsTimerRunning() const { return m_uTimer != 0; }
    RECT Destination() const { return m_rcDestination; }

protected:
    LRESULT OnTimer(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    LRESULT OnShowWindow(const MSG& message);
    LRESULT OnClose(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    static DWORD StreamCallback(std::uintptr_t cookie, BYTE* buffer, LONG count, LONG* transferred);
    void PrepareCredits();
    void ShowNextPage();
    void RenderPage(const RECT& rect);
    void FillWhite(const RECT& rect);
    void DrawFrame(HDC dc) const;
    void ReleaseMemory();

    std::unique_ptr<RRichEditCtrlEx> m_pRichEdit;
    std::span<const std::byte> m_Data;
    std::size_t m_nReadOffset = 0;
    bool m_fStreamEnded = false;
    int m_nPageIndex = 0;
    std::uintptr_t m_uTimer = 0;
    std::unique_ptr<RCreditsScroll> m_pScroll;
    HBITMAP m_hBitmap{};
    HDC m_hMemory{};
    HGDIOBJ m_hPrevious{};
    int m_nWidth = 0;
    int m_nHeight = 0;
    RECT m_rcDestination{};
    int m_nLogPixelsX = 96;
    int m_nLogPixelsY = 96;
};
