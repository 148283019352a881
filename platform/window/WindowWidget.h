// The widget that presents one window: it shows the window's backing image
// and turns Qt's input, focus, activation and close events into messages.
// Every handler runs the window's code through CallFromLoop, so nothing
// thrown reaches Qt.
#pragma once

#include "platform/WinTypes.h"

#include <QWidget>

class RWindowWidget : public QWidget
{
public:
    RWindowWidget(HWND window, QWidget* parent);
    // Qt may delete the widget first (with a parent or a foreign host): the
    // window then goes on without one.
    ~RWindowWidget() override;

    HWND Window() const { return m_window; }
    // The window died: the widget ignores everything from now on.
    void Forget() { m_window = HWND(); }
    // A top-level window's position is its frame's, as the window manager
    // places it (Qt's move); a child's is its own area's. A top-level window
    // is asked only for what changed: the window manager gives up a
    // maximized state on any move.
    void Place(int x, int y, int width, int height, bool moved = true, bool sized = true);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab is a key like any other: dialog navigation handles it.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void MouseButton(QMouseEvent* event, bool press, bool doubleClick);
    void Key(QKeyEvent* event, bool press);

    HWND m_window;
};

// The widget presenting a window, for the layers that put Qt things on it
// (menu bars, cursors); null for a window without one or off the Qt thread.
RWindowWidget* GetWindowWidget(HWND window);
