#pragma once

class RProject;
class RView;

// Drawing a project for print lays its panels out again, and each panel
// fitted again zooms the project window to it. The window's zoom and scroll
// position are the user's: they come back when the saver goes.
class RViewPlaceSaver
{
public:
    explicit RViewPlaceSaver(const RProject& project);
    ~RViewPlaceSaver();
    RViewPlaceSaver(const RViewPlaceSaver&) = delete;
    RViewPlaceSaver& operator=(const RViewPlaceSaver&) = delete;

private:
    RView* m_pView = nullptr;
    float m_Zoom = 1.0f;
    long m_Horizontal = 0;
    long m_Vertical = 0;
};
