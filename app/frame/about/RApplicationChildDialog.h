// The about box's first page: the program's picture, as wide as its
// placeholder and as high as the picture.
#pragma once

#include "platform/dialogs/CDialog.h"

class RApplicationChildDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1726;
    static constexpr UINT kPictureId = 17303;
    static constexpr int kPlaceholder = 1000;

    explicit RApplicationChildDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}
    ~RApplicationChildDialog() override;

    BOOL OnInitDialog() override;

    RECT PictureRect() const { return m_rcPicture; }

protected:
    LRESULT OnPaint(const MSG& message);
    LRESULT OnDestroy(const MSG& message);
    LRESULT OnEraseBkgnd(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void FreePicture();

    HBITMAP m_hPicture{};
    RECT m_rcPicture{};
};
