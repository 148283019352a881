// The ready-made page's thumbnail grid: each cell shows the thumbnail stored
// in a ready-made project embedded in a collection, with its name under it.
// The grid also opens the embedded project for its owner, and shows the name
// of the row under the scroll box while the box is dragged.
#pragma once

#include "collections/RCollectionGridBase.h"
#include "framework/surfaces/YFontInfo.h"
#include "framework_templates/RRect.h"

#include <memory>

class RBitmapImage;
class RDrawingSurface;

class RReadyGridCtrl : public RCollectionGridBase
{
public:
    static constexpr std::uint32_t kItemHeaderSize = 24;
    static constexpr UINT kNameTipId = 0xFFFF;

    RReadyGridCtrl();
    ~RReadyGridCtrl() override;

    void SetResults(RArray<SearchResult>* results) override;

    RMBCString GetItemName(int index) const;
    // The ready-made's own id, from its item header.
    int GetItemId(int index) const;
    // The kit the ready-made belongs to: the low half of the result's id.
    std::uint16_t GetItemKitId(int index) const;
    // The embedded project of result index; the caller owns it. Throws when
    // the header or the project cannot be read.
    std::unique_ptr<RChunkStorage> OpenItemStorage(int index) const;
    // The same for any result of a ready-made or kit search.
    static std::unique_ptr<RChunkStorage> OpenResultStorage(const SearchResult& result);
    // The project's stored thumbnail; null without one or on any failure.
    static std::unique_ptr<RBitmapImage> LoadThumbnail(const SearchResult& result);

    // The image's (or rect's) size shrunk to fit the area keeping its
    // proportions, never enlarged, and centred on the area.
    static RIntRect FitImageRect(const RBitmapImage& image, const RIntRect& area);
    static RIntRect FitRect(const RIntRect& area, const RIntRect& rect);

    COLORREF GetGridBackgroundColor() const override { return RGB(208, 240, 207); }
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT*) override {}

    HWND GetNameTip() const { return m_NameTip; }
    const YFontInfo& GetNameFont() const { return m_NameFont; }
    const RIntRect& GetSelectionRect() const { return m_SelectionRect; }

    using RGridCtrlBase::OnVScroll;

protected:
    void PreSubclassWindow() override;
    LRESULT OnVScroll(const MSG& message);
    LRESULT OnGridDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    const SearchResult* GetResult(int index) const;
    // The rectangle the item's thumbnail takes in the area; empty without one.
    RIntRect DrawThumbnail(RDrawingSurface* surface, int index, const RIntRect& area) const;

    YFontInfo m_NameFont;
    int m_ItemCount = 0;
    RIntRect m_SelectionRect;
    HWND m_NameTip;
    HFONT m_TipFont;
};
