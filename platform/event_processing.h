// Lets every pending window event run (repaints, clicks, timers) and
// returns. Handlers may run nested inside it.
#pragma once

void ProcessPendingEvents();
