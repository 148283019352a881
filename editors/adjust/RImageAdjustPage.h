// What the image editor's adjusting pages share: they show previews of the
// editor's picture, keep their steps in a history of their own, and apply
// what they show to the editor's picture when they are left or the editor
// closes with OK.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/documents/RScrollControlDocument.h"

#include <memory>

class RBitmapImage;
class RChannelLUTs;
class RImagePreviewCtrl;
class RTabbedEditImage;

// A page's undo history: a document without a view of its own.
class RPageHistory : public RScrollControlDocument
{
public:
    RControlView* CreateView(CDialog*, int) override { return nullptr; }
};

class RImageAdjustPage : public RBitmapBackDlg
{
public:
    static constexpr int kUndoButton = 2000;

    RImageAdjustPage(UINT templateId, RTabbedEditImage& editor);

    RScrollControlDocument& GetDocument() { return m_History; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The picture through the three tables; false when they are not built.
    static bool ApplyTables(RBitmapImage& image, RChannelLUTs& tables);
    // The control shows picture (the page's), which takes the place of held.
    static void ShowPreview(RImagePreviewCtrl& control, std::unique_ptr<RBitmapImage>& held,
                            std::unique_ptr<RBitmapImage> picture);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Shown (again): the page starts from the editor's picture.
    virtual void OnShow() = 0;
    // What the page shows goes into the editor's picture copy.
    virtual void ApplyToImage() = 0;
    // Whether the page holds a change to apply, and forgetting it.
    virtual bool HasChange() const = 0;
    virtual void ForgetChange() = 0;
    // Reset: the page's settings go back to their start.
    virtual void StartOver() = 0;
    virtual void OnUndo();
    // Steps that can be undone; OK and Reset stay shown when there were any.
    virtual int CountSteps() const { return m_History.GetUndoCount(); }
    // The control that takes the focus from a disabled undo button.
    virtual int GetFirstControl() const = 0;

    void OnHide();
    void UpdateUndoButton();
    void Enable(int id, bool enable) const;

    RTabbedEditImage& m_Editor;
    RPageHistory m_History;
};
