// A static control that shows a picture, or an image component's picture,
// scaled to fit and centred on the button face colour, with no selection
// frame. The picture is the caller's; the control only draws it.
#pragma once

#include "framework_templates/RRect.h"
#include "platform/controls/CStatic.h"

class RComponentDocument;
class RImage;

class RImagePreviewCtrl : public CStatic
{
public:
    // Either replaces the other; null shows nothing.
    void SetImage(RImage* image, bool repaint);
    void SetImageComponent(RComponentDocument* component, bool repaint);
    RImage* GetShownImage() const;

protected:
    LRESULT OnPaint(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    RImage* m_pImage = nullptr;
    RComponentDocument* m_pComponent = nullptr;
};

// Where a picture of the size goes in the area: as large as fits, same
// shape, centred; empty when either has no size.
RIntRect FitPreviewRect(const RIntRect& area, const RRealSize& pictureSize);
