#pragma once

namespace skivra_app {

// SIGINT and SIGTERM end a run the way closing the window does: after the frame they arrive
// in, with the report and the screenshot written. The executable's exit code then names the
// signal the shell's way, 128 + its number (130 for SIGINT, 143 for SIGTERM).
//
// Installs the handlers and unblocks both signals (a parent may have started the program
// with them blocked). Installed before SDL starts, so SDL keeps its own handlers out.
void CatchInterrupts();

// The signal that asked the run to end, or 0.
int InterruptSignal();

// The name of a signal caught by CatchInterrupts ("SIGINT", "SIGTERM").
const char* InterruptName(int signal);

}  // namespace skivra_app
