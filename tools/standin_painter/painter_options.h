/*
 * The stand-in painter's command line: what kind of painter it pretends to
 * be (does a drag paint its release pixel, how wide are the slider bars, how
 * slow is it), where its window goes, and which files it writes. Parsing is
 * plain C++ so that the native tests reach it; the usage text documents
 * every option.
 */
#pragma once

#include <string>

namespace standin {

struct PainterOptions {
    // A drag paints the line from the press point to the release point; the
    // release pixel itself only when this is set (an end-including painter).
    // Off by default: the painter that the "しぃペインター" adjustment is made for.
    bool paintReleasePixel = false;
    // A drag paints along the pointer's path, as drawing programs do: every
    // mouse move it takes between press and release extends the line (see
    // painter_model.h). Off: the straight line from press to release.
    bool paintPath = false;
    // Columns of each slider bar. 255 makes offset v from the bar's first
    // column select channel value v exactly (see painter_model.h).
    int barWidth = 255;
    // Each mouse message is handled only after sleeping this long.
    int eventDelayMs = 0;
    // A drag's pixels reach the screen only this long after the release.
    int paintLagMs = 0;
    // The window's outer top-left corner, in screen pixels; it may lie left
    // of or above the screen's origin.
    int windowX = 460;
    int windowY = 40;
    int canvasWidth = 200;
    int canvasHeight = 120;
    int sampleWidth = 64;
    int sampleHeight = 48;
    // The canvas lies under the sample, at its left column, instead of
    // right of it (see painter_layout.h).
    bool canvasBelow = false;
    // The sample picture is read from this file (PPM P6 or BMP) instead of
    // computed, and its size is the file's. Empty: computed.
    std::string sampleSourceFile;
    // Written when the window closes: the canvas. At start-up: the sample
    // picture and the screen geometry. Empty means not written. A name
    // ending in .bmp (any case) is written as BMP, anything else as PPM.
    std::string canvasFile;
    std::string sampleFile;
    std::string geometryFile;
    // Every slider click and finished drag, one line each as it happens
    // (see event_log.h). Empty means not written.
    std::string eventLogFile;
    // The event log also gets a line for every mouse message taken.
    bool logInput = false;
    // The lossy mode (see painter_model.h): every dropEvery-th left press is
    // dropped with its drag (0: none), and so is one press among the first
    // ones, drawn from dropSeed (-1: none).
    int dropEvery = 0;
    int dropSeed = -1;
    // The web kind (see web_painter.h): small slider boxes clicked in
    // steps of five, colour chips, and a pen that paints as the pointer
    // moves. It has no bar width, release rule, path rule or canvas below.
    bool web = false;
    // moveByPixels rows down (a page scrolling), moveAfterMs after the
    // first left press the painter takes, the window moves once; 0 rows:
    // it stays.
    int moveAfterMs = 0;
    int moveByPixels = 0;
    // The web kind as a browser shows it to some users (see web_painter.h):
    // the painter's own magnification of the canvas, the page drawn at a
    // display scale in percent, and a pointer stabiliser in hundredths.
    int zoom = 1;
    int displayScale = 100;
    int stabilise = 0;
    // The web kind's frames, as a browser draws them: input is taken at
    // once, but the screen catches up with it only every frameMs ms (0:
    // at once, as the other kinds do).
    int frameMs = 0;
    bool showUsage = false;
};

// Limits that keep the layout sound: bars narrower than 8 columns would put
// the probe column of a detection outside them (see painter_layout.h).
const int kMinBarWidth = 8;
const int kMaxBarWidth = 1000;
const int kMaxDelayMs = 10000;
const int kMaxPictureSide = 4096;
const int kMaxWindowOffset = 100000;
const int kMaxDropEvery = 1000000;
const int kMaxMoveAfterMs = 600000;
const int kMaxMoveBy = 10000;
const int kMaxZoom = 12;
const int kMinDisplayScale = 100;
const int kMaxDisplayScale = 200;
const int kMaxStabilise = 80;
// A window timer fires no more often than every 10 ms, so shorter frames
// could not be kept.
const int kMinFrameMs = 10;
const int kMaxFrameMs = 100;

// Parses argv[1] .. argv[argc - 1] into options, starting from the
// defaults. Returns false with a one-line message in error for an unknown
// option, a malformed or out-of-range value, a missing value, a sample
// size given beside a sample file (whose size it is), or an option of the
// bar painters given with --web, or one of the web kind's given without it.
bool ParseOptions(int argc, const char* const* argv, PainterOptions& options, std::string& error);

// The usage text, several lines, ending in a newline.
const char* UsageText();

}  // namespace standin
