/*
 * The control window of the Windows benchmarks, made as vellipa.exe makes
 * it: the program's class name and title, its style and 96-DPI size, then
 * sized for its DPI and shown; and the pump of its messages. The benchmark
 * gives the window procedure (the program's, or one in front of it).
 */
#pragma once

#include <windows.h>

// Makes ControlWindow with procedure; false when it cannot be made.
bool StartBenchControlWindow(WNDPROC procedure);

// Dispatches every message waiting for this thread.
void PumpBenchMessages();
