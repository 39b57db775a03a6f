/*
 * The panel's three result lines beside the pick buttons: the source
 * rectangle with its size, the destination point, and the palette mark
 * with, when the bars were too short, what to do; its trace line, which
 * tells while a trace runs how to stop it, and after a trace the painter's
 * moving stopped, why; and the trace's progress.
 * The formatted lines are written into the shared text buffer and drawn
 * from there at once.
 */
#pragma once

// "(%4d,%4d)-(%4d,%4d) %4dx%4d": SourceRect's left, top, right, bottom and
// its inclusive width and height. Writes into TextBuffer and returns the
// length in bytes. Wider numbers widen their field; nothing is cut.
int FormatSourceLine();

// "(%4d,%4d)": DestPoint. Writes into TextBuffer and returns the length.
int FormatDestLine();

// "○" when the Palette is found, otherwise "×": one double-byte character,
// which the panel MUST draw with kPaletteMarkLength bytes.
const char* PaletteMark();
const int kPaletteMarkLength = 2;

// After a palette pick that found the bars too short (LastPaletteSearch),
// "白を選んでから選び直し"; otherwise nothing. Writes into TextBuffer and
// returns the length in bytes (0 for nothing).
int FormatPaletteHint();

// While a trace runs, "Escで中止", or "右クリックで中止" when the trace could
// not take Esc, each after "色合わせ中 " while it is learning (the caller
// passes TraceIsLearning()); while none runs and the last one stopped
// because the painter moved (TraceStopCause), "ペインターが動いたので中止";
// otherwise nothing. Writes into TextBuffer and returns the length in
// bytes (0 for nothing).
int FormatTraceLine(bool learning);

// While a trace runs, the share of the clicks and strokes it plans that it
// has made, "37%" (at most 100); and, once a second has been painted and a
// click or stroke made, the time left at the rate so far, "残り 2分10秒".
// Otherwise nothing. Write into TextBuffer and return the length in bytes.
int FormatProgressLine();
int FormatTimeLeftLine();
