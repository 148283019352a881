// A control view that zooms through a fixed table of levels, scrolls, keeps
// its content centred and answers '+' and '-'. The image editor's crop view
// is one.
#pragma once

#include "framework/views/RControlView.h"

#include <vector>

class RScrollControlView : public RControlView
{
public:
    RScrollControlView(CDialog* dialog, int controlId, RControlDocument* document);

    float GetZoom() const { return GetZoomLevel(); }
    // Zooming in with a selection centres the selection; every other zoom
    // keeps the centre of what was shown.
    virtual void SetZoom(float zoom, bool updateScrollBars);
    void ZoomIn();
    void ZoomOut();

    void OnXCharacter(RCharacter character, unsigned flags) override;

    // Set by the last ZoomIn that reached the top level, cleared by ZoomOut;
    // the mirror for the bottom. The crop page reads them.
    bool m_fAtLargest = false;
    bool m_fAtSmallest = false;

private:
    std::vector<float> m_Levels;
};
