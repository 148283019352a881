// The document of the image editor's crop view: it holds the working
// picture and the crop shape, sends the editor's steps through its undo
// history and tells the crop page after each one.
#pragma once

#include "framework/documents/RScrollControlDocument.h"

#include <functional>

class REditCropDocument : public RScrollControlDocument
{
public:
    // changed: the crop page's refresh of its buttons.
    explicit REditCropDocument(std::function<void()> changed = {});

    RControlView* CreateView(CDialog* dialog, int controlId) override;
    bool SendAction(std::unique_ptr<RAction> action) override;

    // The first component of the type, or null.
    RComponentDocument* FindComponent(const RMBCString& type) const;
    // Undoes the last step for good: nothing can be redone.
    void UndoLast();

private:
    std::function<void()> m_Changed;
};
