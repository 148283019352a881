// The font size box: the point sizes the current project kind offers. A
// typed size is read as whole points and held to the project's smallest and
// largest size before it is applied.
#pragma once

#include "controls/fonts/RCorvaneComboBox.h"

class RSizeComboBox : public RCorvaneComboBox
{
public:
    RSizeComboBox();

    // The base, then room for the usual twenty sizes.
    BOOL Initialize() override;
    // Lists the sizes of view's project and takes its limits; a null view
    // leaves the list as it is.
    void SetTargetView(RCorvaneView* view) override;

    int GetMinimumSize() const { return m_nMinimum; }
    int GetMaximumSize() const { return m_nMaximum; }

protected:
    void ApplySetting(bool useTypedText) override;
    void ShowSetting(const RFontSettings* settings) override;

private:
    int m_nMinimum = 0;
    int m_nMaximum = 0;
};
