/*
 * The desktop seam: every operation that the portable logic (slider
 * detection, planning, tracing) needs of the platform, and nothing more.
 *
 * The logic never includes windows.h. Each front end MUST provide every
 * function declared here, with the behaviour stated at its declaration:
 *   - vellipa.exe:  src/app/desktop_win32.cpp, over GDI and USER;
 *   - the tests:    tests/sim/sim_desktop.cpp, a simulated desktop with a
 *                   simulated clock and a log of every call;
 *   - vellipa-plan: tools/image_desktop.cpp, an image file standing for the
 *                   screen.
 *
 * All of them are called on the program's one thread.
 *
 * Coordinates are screen pixels with the origin at the desktop's top-left
 * corner. Colours are COLORREF values, 0x00BBGGRR.
 */
#pragma once

#include <cstdint>

typedef std::uint32_t Colour;

// What a pixel read answers for a point it cannot read (the platform's
// CLR_INVALID). No real colour has a non-zero top byte.
const Colour kNoPixel = 0xFFFFFFFFu;

inline int RedOf(Colour c) { return static_cast<int>(c & 0xFFu); }
inline int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFFu); }
inline int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFFu); }
inline Colour MakeColour(int red, int green, int blue)
{
    return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
           (static_cast<Colour>(blue & 0xFF) << 16);
}

struct ScreenPoint {
    int x;
    int y;
};

// A rectangle that holds its right column and bottom row: what a drag
// picks (both its end points belong to it), and a slider line, whose top
// and bottom are its one row.
struct ScreenRect {
    int left;
    int top;
    int right;
    int bottom;
};

// A block of pixels: left and top are its first column and row, right and
// bottom the first ones past it, as a monitor, a window's area or a part
// of the screen to repaint is measured.
struct PixelBlock {
    int left;
    int top;
    int right;
    int bottom;
};

inline bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(ScreenPoint a, ScreenPoint b) { return !(a == b); }
inline bool operator==(const ScreenRect& a, const ScreenRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const ScreenRect& a, const ScreenRect& b) { return !(a == b); }
inline bool operator==(const PixelBlock& a, const PixelBlock& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const PixelBlock& a, const PixelBlock& b) { return !(a == b); }

// One pixel of the live screen, as the display shows it now: what the
// painter has drawn so far. MUST answer kNoPixel outside the screen.
Colour ReadScreenPixel(int x, int y);

// The rectangle of the live screen with its top-left corner at (left, top),
// width x height pixels, row after row into out, which holds width * height
// colours: what the painter has drawn so far, in one copy rather than pixel
// by pixel. Pixels outside the screen read kNoPixel. Returns false when the
// screen cannot be read; out is then unspecified.
bool ReadScreenBlock(int left, int top, int width, int height, Colour* out);

// Copies the whole live screen into the frozen snapshot (what the overlay
// shows) and, when alsoSource is true, into the frozen source surface too.
// Later reads of either surface MUST see exactly this copy.
void FreezeScreen(bool alsoSource);

// One pixel of the frozen snapshot: the image the overlay shows, without
// the rubber band and label the overlay draws over it. kNoPixel outside
// the screen.
Colour ReadSnapshotPixel(int x, int y);

// One pixel of the frozen source surface; kNoPixel outside the screen.
Colour ReadSourcePixel(int x, int y);

// The rectangle of the frozen source surface with its top-left corner at
// (left, top), width x height pixels, row after row into out, which holds
// width * height colours. Pixels outside the screen read kNoPixel. Returns
// false when the surface cannot be read at all; out is then unspecified.
bool ReadSourceBlock(int left, int top, int width, int height, Colour* out);

// Moves the cursor to an absolute point. The move MAY be reported only some
// time later, as real systems do.
void SetCursorPosition(int x, int y);

// The cursor as the system reports it now, unfiltered: until the system has
// taken the last move it MAY answer the point before it, or any earlier
// one. The front end MUST NOT correct the report: the cursor sync waits on
// it for the move to arrive.
ScreenPoint ReadSystemCursorPosition();

// The cursor as the program takes it when it looks for the user's hand: the
// system's report, except that a front end whose system echoes the
// program's own earlier moves back late MUST answer the last point placed
// for such an echo (app/cursor_placement.h says how it is told). A point
// the program never placed the cursor at MUST come through unchanged.
ScreenPoint ReadCursorPosition();

// A left-button press or release at the cursor, delivered to the window
// under it. The front end MUST deliver it at the point last given to
// SetCursorPosition (where the cursor stands once the move has taken), even
// on a system that takes cursor moves late.
void PressLeftButton();
void ReleaseLeftButton();

// Holds the cursor within the rectangle from (left, top) to (right,
// bottom), both corners included: the system keeps the user's hand and the
// program's placements inside it. Asked again for the rectangle it holds,
// the front end only puts the hold back if the system or another program
// has changed it meanwhile.
void HoldCursorWithin(int left, int top, int right, int bottom);

// Lets the cursor go, but only while the system's hold is still the one
// this program set: a hold another program set meanwhile stays. Harmless
// when the program holds nothing.
void LetCursorGo();

// Milliseconds, wrapping at 2^32: take differences as unsigned 32-bit values.
std::uint32_t ReadTickCount();
void SleepMilliseconds(std::uint32_t milliseconds);

// The user's own request to stop a running trace, as the front end has
// watched for it since BeginStopWatch: Esc pressed anywhere on the desktop,
// and mouse input made by a device (the user's hand). The program's own
// input is never a hand: neither injected events, nor cursor placements,
// nor a system's echo of a placement as a device's move (one that leaves
// the cursor on a point the program placed it at lately,
// app/cursor_placement.h). While the cursor is not held
// (trace/cursor_hold.h) another program may replay old placements too: a
// move alone proves a hand only while it is held.
struct StopRequest {
    bool escapePressed;
    bool handMoved;               // the mouse moved by a device
    std::uint32_t lastMoveTick;   // the latest such move's tick
    bool handPressed;             // a button pressed (or the wheel turned) on a device
    std::uint32_t lastPressTick;  // the latest such press's tick
};

// Starts watching, forgetting what an earlier watch saw. While the watch
// lasts Esc MUST reach this program from every other one, and the watch
// MUST NOT delay the system's input however long the program sleeps.
// Returns false when Esc cannot be taken (another program holds it); the
// hand is watched all the same.
bool BeginStopWatch();

// What the watch has seen so far; nothing when no watch runs.
StopRequest ReadStopRequest();

// Ends the watch and gives Esc back. Harmless when no watch runs.
void EndStopWatch();

// An identity for the top-level window that shows the pixel (x, y): equal
// for two points of one window, different for two windows. 0 where no
// window shows it.
std::uintptr_t TopLevelWindowAt(int x, int y);

// Asks the user a question in a modal box owned by the control window,
// with はい (the default) and いいえ; both texts code page 932. True for はい.
bool AskYesNo(const char* text, const char* title);

// Shows the completion report: a modal box owned by the control window,
// topmost, with one OK button and no icon. Both texts are code page 932;
// the text may hold several lines, parted by "\n". The trace has ended
// when it is called: the front end MUST first show its window as it
// stands after a trace (no progress, no word on how to stop), so that the
// box never comes up beside a stale share. Returns when the user has
// closed it.
void ShowCompletionBox(const char* text, const char* title);
