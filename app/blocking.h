#pragma once
// Play is blocked while one of the blocking windows is open (the exit window, the
// level window, the victory window, the about box): the main window and the control
// pad then take no input, yet keep their look. The two flags are plain booleans, not
// a count: whichever window closes unblocks both, whatever else is still open.

void BlockPlay();    // the main window and the pad stop taking input
void UnblockPlay();  // both take input again
