// The ready-made page's large preview: the chosen ready-made's thumbnail on
// the grid's green, framed and fitted. It draws when the page asks it to;
// its own paint only validates, the page's paint step redraws it.
#pragma once

#include "collections/SearchResult.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RRect.h"
#include "platform/controls/CStatic.h"

class RPPreviewCtrl : public CStatic
{
public:
    void SetResults(const RArray<SearchResult>* results) { m_pResults = results; }
    // Draws result index's thumbnail; a scale between 0 and 1 draws a long
    // thumbnail less elongated (a banner's at 0.5). Answers where it went,
    // empty without a thumbnail.
    RIntRect ShowPreview(int index, double scale);
    // The size a thumbnail of the size is drawn at, before it is fitted.
    static RIntSize ScaledSize(RIntSize size, double scale);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const RArray<SearchResult>* m_pResults = nullptr;
};
