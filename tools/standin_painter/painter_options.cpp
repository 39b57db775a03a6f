/*
 * Command-line parsing for the stand-in painter. Every option has the form
 * --name or --name=value; numbers are plain decimal integers.
 */
#include "painter_options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace standin {

namespace {

const char kUsage[] =
    "usage: standin-painter.exe [options]\n"
    "\n"
    "A stand-in drawing program: red, green and blue slider bars in the\n"
    "exact colours (250,150,150), (130,242,56), (128,128,255), a white\n"
    "canvas and a sample picture to copy. A left press on a bar sets that\n"
    "channel; a left drag on the canvas paints a straight line from the\n"
    "press point to the release point in the current colour (on one row:\n"
    "that row between the two points). Escape or the close box ends it.\n"
    "Started with --web it is a browser's painter instead (see --web).\n"
    "\n"
    "  --paint-release        a drag also paints its release pixel (an\n"
    "                         end-including painter); by default it does not\n"
    "                         (the painter the adjustment option is made for)\n"
    "  --bar-width=N          columns of each bar, 8..1000 (default 255); a\n"
    "                         press at offset v from the bar's first column\n"
    "                         selects round(clamp(v, 0, N) * 255 / N); the\n"
    "                         bars also take presses 2 columns either side\n"
    "  --paint-path           a drag paints along the pointer's path: each\n"
    "                         mouse move between press and release extends\n"
    "                         the line from the last point taken (whose own\n"
    "                         pixel the next piece paints); the release pixel\n"
    "                         as --paint-release says\n"
    "  --event-delay=MS       sleep MS ms before handling each mouse message\n"
    "  --paint-lag=MS         a drag reaches the screen MS ms after release\n"
    "  --pos=X,Y              outer top-left corner of the window (460,40);\n"
    "                         negative values put it left of or above the\n"
    "                         screen's origin\n"
    "  --canvas-size=WxH      canvas size in pixels (200x120)\n"
    "  --canvas-below         the canvas under the sample, at the sample's\n"
    "                         left column, instead of right of it\n"
    "  --sample-size=WxH      sample picture size in pixels (64x48)\n"
    "  --sample-file=FILE     the sample picture is the one in FILE (PPM P6\n"
    "                         or BMP), at its own size, up to 4096x4096; not\n"
    "                         with --sample-size. A file that cannot be used\n"
    "                         ends the painter at once with exit code 2\n"
    "  --canvas-out=FILE      write the canvas to FILE when the window closes\n"
    "  --sample-out=FILE      write the sample picture to FILE at start-up\n"
    "                         (FILE ending in .bmp: 24-bit BMP, else PPM P6)\n"
    "  --geometry-out=FILE    write the screen geometry to FILE at start-up\n"
    "                         (it also goes to standard output)\n"
    "  --event-log=FILE       write a line to FILE for every bar press and\n"
    "                         finished drag, as it happens: \"TICK click\n"
    "                         red|green|blue VALUE\", \"TICK stroke X0 Y0 X1\n"
    "                         Y1\" (canvas), \"TICK press X Y\" (elsewhere),\n"
    "                         \"TICK dropped X Y\" (a press the lossy mode\n"
    "                         dropped, client point; its drag logs nothing)\n"
    "  --log-input            the event log also gets \"TICK move|down|up X Y\"\n"
    "                         (client point) for every mouse message taken\n"
    "  --drop-every=N         lossy: drop every Nth left press (1..1000000),\n"
    "                         counting all of them, on the bars, the canvas\n"
    "                         or elsewhere, with everything up to its\n"
    "                         release: it sets no channel and paints nothing\n"
    "  --drop-seed=S          lossy: also drop one press among the first 100,\n"
    "                         the one numbered 1 + (SplitMix64(S) mod 100)\n"
    "                         (S 0..2147483647; the same S drops the same one)\n"
    "  --move-after=MS        MS ms after the first left press the painter\n"
    "                         takes (0..600000, default 0), its window moves\n"
    "                         down by the --move-by rows, once, as a page\n"
    "                         scrolls; the event log gets \"TICK moved DY\"\n"
    "  --move-by=PIXELS       rows the window moves (-10000..10000; negative:\n"
    "                         up; default 0: it stays)\n"
    "  --web                  the web kind, a browser's painter: R, G, B and\n"
    "                         alpha slider boxes of 48x13 pixels, each filled\n"
    "                         from the left in its bar colour up to a darker\n"
    "                         last column and labelled \"R255\" and so on,\n"
    "                         under a white overlay at opacity 0.01 (the bars\n"
    "                         show (250,151,151), (131,242,58), (129,129,255)).\n"
    "                         A left press, or a drag, at column k of a box\n"
    "                         (k = -6..53, counting from its first column)\n"
    "                         sets the channel to clamp(5 * (k + 1), 0, 255);\n"
    "                         a press on the black or white chip sets all\n"
    "                         three. On the canvas a press paints its pixel\n"
    "                         and every move with the button down the line\n"
    "                         back to the last point, both ends; the release\n"
    "                         paints nothing. A 2x2 mark XORed on the screen\n"
    "                         (not the canvas) follows the pointer over the\n"
    "                         canvas, gone at a release. The event log also\n"
    "                         gets \"TICK chip black|white\". Not with\n"
    "                         --bar-width, --paint-release, --paint-path or\n"
    "                         --canvas-below\n"
    "  --zoom=Z               web: the painter's magnification, 1..12 (default\n"
    "                         1); the canvas box keeps its size and shows each\n"
    "                         canvas pixel as a Z x Z block, the view centred\n"
    "                         on canvas pixel (W/2, H/2) (whole): page point\n"
    "                         x shows canvas pixel floor((x - left) / Z + W/2\n"
    "                         - W / (2 Z)), y the same way; at 1, canvas\n"
    "                         pixel x - left as without the option\n"
    "  --display-scale=P      web: the page drawn at P percent, 100..200\n"
    "                         (default 100), nearest neighbour: screen pixel\n"
    "                         s shows page pixel floor(s * 100 / P). A press\n"
    "                         takes page point floor(s * 100 / P), a move the\n"
    "                         fraction s * 100 / P (zoomed, it may land on the\n"
    "                         next canvas pixel)\n"
    "  --stabilise=K          web: while the button is down each canvas pixel\n"
    "                         p the pen takes becomes s = (1 - k) p + k s',\n"
    "                         s' the one before (the press point first),\n"
    "                         k = K / 100 (K 0..80, default 0; times 0.8 when\n"
    "                         zoomed); the pen paints to s rounded half up\n"
    "  --frame-ms=MS          web: the screen shows what input changed (canvas,\n"
    "                         cursor mark, boxes) only at a frame every MS ms,\n"
    "                         10..100, as a browser draws its frames; input is\n"
    "                         still taken at once, and the event log and the\n"
    "                         canvas file are as without it (default 0: shown\n"
    "                         at once)\n"
    "  --help                 this text\n"
    "\n"
    "With --web or --move-by, the event log has \"TICK screen-press X Y\",\n"
    "the screen point, before the line of every left press taken.\n"
    "\n"
    "Geometry lines, screen pixels, rectangles inclusive as L,T,R,B:\n"
    "  window=  client=  sample=  canvas=  swatch=\n"
    "  red_bar=  green_bar=  blue_bar=  palette_drag=\n"
    "  bar_left=X  bar_width=N  paint_release=0|1  ready=1 (last line)\n"
    "and, of the web kind, before ready=1 (bars are the boxes inside their\n"
    "black rings; a hit area takes presses; each drag encloses the R, G and\n"
    "B boxes, its three-quarter column on the dark last column of full bars\n"
    "or on the label's letter, its middle row on the green label):\n"
    "  alpha_bar=  red_hit=  green_hit=  blue_hit=  black_chip=  white_chip=\n"
    "  palette_drag_dark=  palette_drag_label=  web=1\n"
    "and with --display-scale or --zoom, every rectangle as the screen shows\n"
    "it at that scale: display_scale=P, and when zoomed zoom=Z  view=X,Y\n";

// A whole decimal integer in [low, high], with a minus sign only where low
// is negative, and nothing after it but the character `end` (or the end of
// the text).
bool ReadNumber(const char*& text, char end, int low, int high, int& value)
{
    const char* digits = low < 0 && *text == '-' ? text + 1 : text;
    if (*digits < '0' || *digits > '9')
        return false;
    errno = 0;
    char* stop = nullptr;
    const long number = std::strtol(text, &stop, 10);
    if (errno != 0 || number < low || number > high || *stop != end)
        return false;
    value = static_cast<int>(number);
    text = *stop != '\0' ? stop + 1 : stop;
    return true;
}

bool ReadPair(const char* text, char separator, int low, int high, int& first, int& second)
{
    return ReadNumber(text, separator, low, high, first) &&
           ReadNumber(text, '\0', low, high, second);
}

bool ReadSize(const char* text, int& width, int& height)
{
    return ReadPair(text, 'x', 1, kMaxPictureSide, width, height);
}

// One argument into options; false when it is not understood.
bool ApplyArgument(const std::string& name, const char* value, PainterOptions& options)
{
    if (value == nullptr) {
        if (name == "--paint-release")
            options.paintReleasePixel = true;
        else if (name == "--paint-path")
            options.paintPath = true;
        else if (name == "--log-input")
            options.logInput = true;
        else if (name == "--canvas-below")
            options.canvasBelow = true;
        else if (name == "--web")
            options.web = true;
        else if (name == "--help")
            options.showUsage = true;
        else
            return false;
        return true;
    }
    if (name == "--bar-width")
        return ReadNumber(value, '\0', kMinBarWidth, kMaxBarWidth, options.barWidth);
    if (name == "--event-delay")
        return ReadNumber(value, '\0', 0, kMaxDelayMs, options.eventDelayMs);
    if (name == "--paint-lag")
        return ReadNumber(value, '\0', 0, kMaxDelayMs, options.paintLagMs);
    if (name == "--pos")
        return ReadPair(value, ',', -kMaxWindowOffset, kMaxWindowOffset, options.windowX,
                        options.windowY);
    if (name == "--canvas-size")
        return ReadSize(value, options.canvasWidth, options.canvasHeight);
    if (name == "--sample-size")
        return ReadSize(value, options.sampleWidth, options.sampleHeight);
    if (name == "--drop-every")
        return ReadNumber(value, '\0', 1, kMaxDropEvery, options.dropEvery);
    if (name == "--drop-seed")
        return ReadNumber(value, '\0', 0, INT_MAX, options.dropSeed);
    if (name == "--move-after")
        return ReadNumber(value, '\0', 0, kMaxMoveAfterMs, options.moveAfterMs);
    if (name == "--move-by")
        return ReadNumber(value, '\0', -kMaxMoveBy, kMaxMoveBy, options.moveByPixels);
    if (name == "--zoom")
        return ReadNumber(value, '\0', 1, kMaxZoom, options.zoom);
    if (name == "--display-scale")
        return ReadNumber(value, '\0', kMinDisplayScale, kMaxDisplayScale, options.displayScale);
    if (name == "--stabilise")
        return ReadNumber(value, '\0', 0, kMaxStabilise, options.stabilise);
    if (name == "--frame-ms")
        return ReadNumber(value, '\0', 0, kMaxFrameMs, options.frameMs) &&
               (options.frameMs == 0 || options.frameMs >= kMinFrameMs);
    std::string* file = nullptr;
    if (name == "--canvas-out")
        file = &options.canvasFile;
    else if (name == "--sample-out")
        file = &options.sampleFile;
    else if (name == "--geometry-out")
        file = &options.geometryFile;
    else if (name == "--event-log")
        file = &options.eventLogFile;
    else if (name == "--sample-file")
        file = &options.sampleSourceFile;
    if (file == nullptr || *value == '\0')
        return false;
    *file = value;
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, PainterOptions& options, std::string& error)
{
    bool sampleSizeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const char* equals = std::strchr(argument, '=');
        const std::string name =
            equals != nullptr ? std::string(argument, equals - argument) : std::string(argument);
        if (!ApplyArgument(name, equals != nullptr ? equals + 1 : nullptr, options)) {
            error = std::string("standin-painter: bad option: ") + argument;
            return false;
        }
        sampleSizeGiven = sampleSizeGiven || name == "--sample-size";
    }
    if (sampleSizeGiven && !options.sampleSourceFile.empty()) {
        error = "standin-painter: --sample-size and --sample-file exclude each other: the file's "
                "picture has its own size";
        return false;
    }
    if (options.web && (options.barWidth != PainterOptions().barWidth || options.paintReleasePixel ||
                        options.paintPath || options.canvasBelow)) {
        error = "standin-painter: --web has its own sliders and pen: no --bar-width, "
                "--paint-release, --paint-path or --canvas-below";
        return false;
    }
    const PainterOptions defaults;
    if (!options.web && (options.zoom != defaults.zoom || options.displayScale != defaults.displayScale ||
                         options.stabilise != defaults.stabilise || options.frameMs != defaults.frameMs)) {
        error = "standin-painter: --zoom, --display-scale, --stabilise and --frame-ms are the web "
                "kind's: give --web";
        return false;
    }
    return true;
}

const char* UsageText()
{
    return kUsage;
}

}  // namespace standin
