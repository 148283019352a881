// A window that shows one component scaled into its client area inside a
// sunken frame: the names view's preview of the selected item.
#pragma once

#include "framework/components/RComponentDocument.h"
#include "platform/window/CWnd.h"

#include <memory>

class RSingleGraphicPreview : public CWnd
{
public:
    RSingleGraphicPreview() = default;
    ~RSingleGraphicPreview() override;

    // Takes the component (null shows none) and repaints.
    void SetComponent(std::unique_ptr<RComponentDocument> component);
    RComponentDocument* GetComponent() const { return m_Component.get(); }

protected:
    LRESULT OnPaint(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<RComponentDocument> m_Component;
};
