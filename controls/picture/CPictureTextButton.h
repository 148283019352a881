// A picture button with a caption to the right of its picture, sized to
// hold both; the caption is drawn in the parent's font.
#pragma once

#include "controls/picture/CPictureButton.h"

#include <string>

class CPictureTextButton : public CPictureButton
{
public:
    using CPictureButton::CPictureButton;

    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    void UpdateSize();

    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    HFONT ParentFont() const;

    std::string m_Text;
};
