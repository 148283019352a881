// Our own popup window for menus that QMenu cannot show (owner-drawn items,
// column breaks): it shows an RMenuPopupView and runs a local loop until a
// command is chosen (click or Return), or Escape or a click elsewhere
// cancels. A submenu item opens its submenu beside it.
#pragma once

#include "platform/menus/MenuPopupView.h"

#include <QEventLoop>
#include <QImage>
#include <QWidget>

class RMenuPopupWindow : public QWidget
{
public:
    RMenuPopupWindow(HMENU menu, HWND owner);

    // Shows the popup at a screen point, aligned by the TPM_ flags; answers
    // the chosen command id, 0 when cancelled.
    UINT Run(POINT screenPoint, UINT flags);

    RMenuPopupView& View() { return m_view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Highlight(int index);
    void Activate(int index);
    void Finish(UINT command);

    RMenuPopupView m_view;
    QImage m_image;
    QEventLoop m_loop;
    UINT m_result = 0;
};
