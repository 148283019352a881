#include "app/RCorvaneView.h"

void RCorvaneView::OnDraw(CDC*)
{
    // The panels draw themselves once projects have them; until then the
    // view shows its background only.
}
