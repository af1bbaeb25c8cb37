#pragma once
// The program's entry: brings the system up in a fixed order, runs the event
// loop until the application window closes, and takes it down again.

#include "foundation/core/homedir.h"

// Returns the event loop's result, or 1 when the message catalogue is missing.
// Uses the application object when one exists already.
int OrvelMain(int argc, char** argv);
