// Drops the left-button messages still queued for the thread, so clicks
// made on a page that is going away do not land on the next one.
#pragma once

void FlushMouseClicks();
