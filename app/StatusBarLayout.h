// The main frame's status bar is laid out again after a view changed its
// zoom. The main frame installs how it does that; until one is installed
// nothing happens.
#pragma once

#include <functional>

using YStatusBarLayout = std::function<void()>;

// Answers the handler that was installed before.
YStatusBarLayout SetStatusBarLayoutHandler(YStatusBarLayout handler);
void UpdateStatusBarLayout();
