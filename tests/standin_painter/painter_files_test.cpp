/*
 * The stand-in painter's command line, layout, geometry report and sample
 * picture, computed or read from a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "image_file.h"
#include "painter_layout.h"
#include "painter_options.h"
#include "sample_picture.h"

namespace {

using standin::PainterOptions;
using standin::Rect;

bool Parse(std::vector<const char*> args, PainterOptions& options, std::string& error)
{
    args.insert(args.begin(), "standin-painter.exe");
    return standin::ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(StandinOptions, EveryOptionIsRead)
{
    PainterOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--paint-release", "--paint-path", "--log-input", "--bar-width=100", "--event-delay=3", "--paint-lag=40",
                       "--pos=-23,20", "--canvas-size=300x200", "--sample-size=7x5", "--canvas-below",
                       "--canvas-out=c.bmp", "--sample-out=s.ppm", "--geometry-out=g.txt",
                       "--drop-every=7", "--drop-seed=2147483647"},
                      o, error))
        << error;
    EXPECT_TRUE(o.paintReleasePixel);
    EXPECT_TRUE(o.paintPath);
    EXPECT_TRUE(o.logInput);
    EXPECT_EQ(o.barWidth, 100);
    EXPECT_EQ(o.eventDelayMs, 3);
    EXPECT_EQ(o.paintLagMs, 40);
    EXPECT_EQ(o.windowX, -23);
    EXPECT_EQ(o.windowY, 20);
    EXPECT_EQ(o.canvasWidth, 300);
    EXPECT_EQ(o.canvasHeight, 200);
    EXPECT_EQ(o.sampleWidth, 7);
    EXPECT_EQ(o.sampleHeight, 5);
    EXPECT_TRUE(o.canvasBelow);
    EXPECT_EQ(o.canvasFile, "c.bmp");
    EXPECT_EQ(o.sampleFile, "s.ppm");
    EXPECT_EQ(o.geometryFile, "g.txt");
    EXPECT_EQ(o.dropEvery, 7);
    EXPECT_EQ(o.dropSeed, 2147483647);
    EXPECT_FALSE(o.showUsage);
    PainterOptions fromFile;
    ASSERT_TRUE(Parse({"--sample-file=rose.ppm"}, fromFile, error)) << error;
    EXPECT_EQ(fromFile.sampleSourceFile, "rose.ppm");

    PainterOptions defaults;
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_FALSE(defaults.paintReleasePixel);
    EXPECT_FALSE(defaults.paintPath);
    EXPECT_FALSE(defaults.canvasBelow);
    EXPECT_EQ(defaults.barWidth, 255);
    EXPECT_EQ(defaults.dropEvery, 0);
    EXPECT_EQ(defaults.dropSeed, -1);
    EXPECT_FALSE(defaults.web);
    EXPECT_EQ(defaults.moveByPixels, 0);

    PainterOptions web;
    ASSERT_TRUE(Parse({"--web", "--move-after=600000", "--move-by=-40", "--zoom=12",
                       "--display-scale=125", "--stabilise=80", "--frame-ms=10"},
                      web, error))
        << error;
    EXPECT_TRUE(web.web);
    EXPECT_EQ(web.moveAfterMs, 600000);
    EXPECT_EQ(web.moveByPixels, -40);
    EXPECT_EQ(web.zoom, 12);
    EXPECT_EQ(web.displayScale, 125);
    EXPECT_EQ(web.stabilise, 80);
    EXPECT_EQ(web.frameMs, 10);
    EXPECT_EQ(defaults.zoom, 1);
    EXPECT_EQ(defaults.displayScale, 100);
    EXPECT_EQ(defaults.stabilise, 0);
    EXPECT_EQ(defaults.frameMs, 0);
    PainterOptions framesOff;
    ASSERT_TRUE(Parse({"--web", "--frame-ms=100", "--frame-ms=0"}, framesOff, error)) << error;
    EXPECT_EQ(framesOff.frameMs, 0);
}

TEST(StandinOptions, BadArgumentsAreRefusedByName)
{
    const char* bad[] = {"--bogus",          "--bar-width=7",     "--bar-width=1001",
                         "--bar-width=12a",  "--bar-width=",      "--bar-width",
                         "--pos=5",          "--pos=5,",          "--pos=--1,3",
                         "--pos=3,-",        "--canvas-below=1",  "--bar-width=-8",
                         "--canvas-size=0x3", "--canvas-size=4x", "--sample-size=4*4",
                         "--paint-lag=10001", "--canvas-out=",    "--paint-release=1",
                         "--event-delay=99999999999999999999", "--sample-file=",
                         "--drop-every=0",   "--drop-every=1000001", "--drop-seed=-1",
                         "--drop-seed=2147483648", "--web=1", "--move-after=-1",
                         "--move-after=600001", "--move-by=10001", "--move-by=2x",
                         "--zoom=0", "--zoom=13", "--display-scale=99", "--display-scale=201",
                         "--stabilise=-1", "--stabilise=81", "--frame-ms=9", "--frame-ms=101",
                         "--frame-ms=-16"};
    for (const char* argument : bad) {
        PainterOptions o;
        std::string error;
        EXPECT_FALSE(Parse({"--paint-lag=5", argument}, o, error)) << argument;
        EXPECT_NE(error.find(argument), std::string::npos) << error;
    }
    // A sample file brings its own size.
    PainterOptions o;
    std::string error;
    EXPECT_FALSE(Parse({"--sample-file=a.ppm", "--sample-size=8x8"}, o, error));
    EXPECT_NE(error.find("--sample-size and --sample-file"), std::string::npos) << error;
    // The web kind has its own sliders and pen.
    for (const char* barOption : {"--bar-width=100", "--paint-release", "--paint-path", "--canvas-below"}) {
        PainterOptions web;
        EXPECT_FALSE(Parse({"--web", barOption}, web, error)) << barOption;
        EXPECT_NE(error.find("--web has its own"), std::string::npos) << error;
    }
    for (const char* webOption : {"--zoom=2", "--display-scale=150", "--stabilise=1", "--frame-ms=16"}) {
        PainterOptions bars;
        EXPECT_FALSE(Parse({webOption}, bars, error)) << webOption;
        EXPECT_NE(error.find("give --web"), std::string::npos) << error;
    }
}

TEST(StandinLayout, PartsStayApartForEveryBarAndPictureSize)
{
    for (int barWidth : {standin::kMinBarWidth, 255, standin::kMaxBarWidth}) {
        for (int side : {1, 64, 400}) {
            PainterOptions o;
            o.barWidth = barWidth;
            o.sampleWidth = o.sampleHeight = side;
            o.canvasWidth = o.canvasHeight = side;
            const standin::PainterLayout l = standin::MakeLayout(o);
            const Rect& drag = l.paletteDrag;
            const Rect& green = l.bars[standin::kGreen];
            // The detection's probe point falls in the green bar.
            const int probeX = drag.left + 3 * (drag.right - drag.left) / 4;
            const int middleRow = (drag.top + drag.bottom) >> 1;
            EXPECT_TRUE(standin::Contains(green, probeX, middleRow)) << barWidth;
            EXPECT_GT(l.swatch.left, drag.right);
            EXPECT_GT(l.sample.top, drag.bottom);
            EXPECT_GT(l.canvas.left - 1, l.sample.right);  // the frame too
            EXPECT_EQ(standin::WidthOf(l.canvas), side);
            EXPECT_LT(l.canvas.right + 1, l.clientWidth);
            EXPECT_LT(l.canvas.bottom + 1, l.clientHeight);
            EXPECT_LT(l.swatch.right, l.clientWidth);

            // The canvas below: one left column for the bars, the sample and
            // the canvas, and the window as wide as the widest of them.
            o.canvasBelow = true;
            o.sampleWidth = barWidth + side;
            const standin::PainterLayout b = standin::MakeLayout(o);
            EXPECT_EQ(b.canvas.left, b.sample.left);
            EXPECT_EQ(b.canvas.left, b.bars[standin::kRed].left);
            EXPECT_EQ(b.canvas.top, b.sample.bottom + 1 + 20);
            EXPECT_EQ(standin::WidthOf(b.canvas), side);
            EXPECT_LT(b.sample.right + 1, b.clientWidth);
            EXPECT_LT(b.canvas.bottom + 1, b.clientHeight);
            EXPECT_LT(b.swatch.right, b.clientWidth);
        }
    }
}

std::map<std::string, std::string> ParseGeometry(const std::string& text)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

TEST(StandinLayout, GeometryIsReportedInScreenCoordinates)
{
    PainterOptions o;
    o.paintReleasePixel = true;
    const standin::PainterLayout l = standin::MakeLayout(o);
    const std::string text = standin::FormatGeometry(l, o, 400, 60, Rect{397, 38, 800, 500});
    std::map<std::string, std::string> g = ParseGeometry(text);
    EXPECT_EQ(g["window"], "397,38,800,500");
    EXPECT_EQ(g["client"], "400,60," + std::to_string(399 + l.clientWidth) + "," +
                               std::to_string(59 + l.clientHeight));
    EXPECT_EQ(g["canvas"], std::to_string(400 + l.canvas.left) + "," +
                               std::to_string(60 + l.canvas.top) + "," +
                               std::to_string(400 + l.canvas.right) + "," +
                               std::to_string(60 + l.canvas.bottom));
    EXPECT_EQ(g["bar_left"], std::to_string(400 + l.bars[standin::kBlue].left));
    EXPECT_EQ(g["bar_width"], "255");
    EXPECT_EQ(g["paint_release"], "1");
    for (const char* key : {"sample", "swatch", "red_bar", "green_bar", "blue_bar", "palette_drag"})
        EXPECT_EQ(g.count(key), 1u) << key;
    EXPECT_EQ(text.substr(text.size() - 8), "ready=1\n");
}

// The web kind: the tools, the canvas and the sample apart for every size,
// the drags round the R, G and B boxes only, and their keys reported.
TEST(StandinLayout, WebKindKeepsItsPartsApartAndReportsThem)
{
    for (int side : {1, 64, 400}) {
        PainterOptions o;
        o.web = true;
        o.sampleWidth = o.sampleHeight = o.canvasWidth = o.canvasHeight = side;
        const standin::PainterLayout l = standin::MakeLayout(o);
        const Rect& red = l.bars[standin::kRed];
        EXPECT_EQ(standin::WidthOf(red), 48);
        EXPECT_EQ(standin::HeightOf(l.bars[standin::kBlue]), 13);
        EXPECT_EQ(l.bars[standin::kBlue].top - l.bars[standin::kGreen].top, 16);
        EXPECT_EQ(l.alphaBar.top - l.bars[standin::kBlue].top, 16);
        EXPECT_EQ(l.barPress[standin::kGreen].left, l.bars[standin::kGreen].left - 6);
        EXPECT_EQ(l.barPress[standin::kGreen].right, l.bars[standin::kGreen].left + 53);
        for (const Rect& drag : {l.paletteDrag, l.paletteDragDark, l.paletteDragLabel}) {
            EXPECT_LT(drag.left, red.left - 1);
            EXPECT_GT(drag.right, red.right + 1);
            EXPECT_LT(drag.top, red.top - 1);
            EXPECT_GT(drag.bottom, l.bars[standin::kBlue].bottom + 1);
            EXPECT_LT(drag.bottom, l.alphaBar.top - 1);  // the alpha ring left out
            EXPECT_GE(drag.left, 0);
        }
        EXPECT_EQ(l.paletteDragDark.left + (3 * (l.paletteDragDark.right - l.paletteDragDark.left)) / 4,
                  red.left + 47);
        EXPECT_GT(l.canvas.left - 1, l.barPress[standin::kRed].right);
        EXPECT_GT(l.chips[0].top, l.alphaBar.bottom + 1);
        EXPECT_GT(l.chips[1].left, l.chips[0].right + 1);
        EXPECT_GT(l.swatch.left, l.chips[1].right + 1);
        EXPECT_GT(l.sample.top, std::max(l.canvas.bottom + 1, l.swatch.bottom + 1));
        EXPECT_EQ(standin::WidthOf(l.canvas), side);
        EXPECT_LT(std::max(l.canvas.right + 1, l.sample.right), l.clientWidth);
        EXPECT_LT(l.sample.bottom, l.clientHeight);
    }
    PainterOptions o;
    o.web = true;
    const standin::PainterLayout l = standin::MakeLayout(o);
    std::map<std::string, std::string> g =
        ParseGeometry(standin::FormatGeometry(l, o, 400, 60, Rect{397, 38, 900, 500}));
    const Rect& hit = l.barPress[standin::kBlue];
    EXPECT_EQ(g["blue_hit"], std::to_string(400 + hit.left) + "," + std::to_string(60 + hit.top) + "," +
                                 std::to_string(400 + hit.right) + "," + std::to_string(60 + hit.bottom));
    EXPECT_EQ(g["bar_width"], "48");
    EXPECT_EQ(g["web"], "1");
    for (const char* key : {"alpha_bar", "red_hit", "green_hit", "black_chip", "white_chip",
                            "palette_drag_dark", "palette_drag_label", "ready"})
        EXPECT_EQ(g.count(key), 1u) << key;
    EXPECT_EQ(g.count("display_scale"), 0u);
    // At 150 % and zoom 2 the 200 x 120 canvas at page 225..424, 30..149
    // shows on screen columns ceil(337.5) .. 637, rows 45 .. 224.
    o.displayScale = 150;
    o.zoom = 2;
    g = ParseGeometry(standin::FormatGeometry(l, o, 400, 60, Rect{397, 38, 900, 500}));
    EXPECT_EQ(g["canvas"], "738,105,1037,284");
    EXPECT_EQ(g["display_scale"], "150");
    EXPECT_EQ(g["zoom"], "2");
    EXPECT_EQ(g["view"], "100,60");
    EXPECT_EQ(g["bar_width"], "72");
    EXPECT_EQ(ParseGeometry(standin::FormatGeometry(standin::MakeLayout(PainterOptions()),
                                                    PainterOptions(), 0, 0, Rect{0, 0, 9, 9}))
                  .count("web"),
              0u);
}

// Runs per colour, counted row by row as the plan does.
std::map<Colour, int> RunsPerColour(const std::vector<Colour>& p, int width, int height)
{
    std::map<Colour, int> runs;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x == 0 || p[y * width + x] != p[y * width + x - 1])
                ++runs[p[y * width + x]];
    return runs;
}

TEST(StandinSample, DefaultPictureIsColourfulAndCallsForARowFill)
{
    const std::vector<Colour> picture = standin::MakeSamplePicture(64, 48);
    ASSERT_EQ(picture.size(), 64u * 48u);
    EXPECT_EQ(picture, standin::MakeSamplePicture(64, 48));
    const std::map<Colour, int> runs = RunsPerColour(picture, 64, 48);
    EXPECT_GE(runs.size(), 300u);
    int most = 0;
    for (const auto& colourRuns : runs)
        most = std::max(most, colourRuns.second);
    EXPECT_GT(most, 2 * 48);
    std::set<int> channelValues;
    for (Colour c : picture) {
        channelValues.insert({RedOf(c), GreenOf(c), BlueOf(c)});
    }
    for (int value : {0, 1, 127, 128, 254, 255})
        EXPECT_EQ(channelValues.count(value), 1u) << value;
}

TEST(StandinSample, FileGivesThePictureAndItsSizeOrAReason)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / "standin-sample-test.bmp").string();
    Image picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {MakeColour(1, 2, 3), MakeColour(255, 255, 255), MakeColour(0, 0, 0),
                      MakeColour(9, 8, 7), MakeColour(10, 20, 30), MakeColour(200, 100, 50)};
    std::string error;
    ASSERT_TRUE(WriteImageFile(path, picture, ImageFormat::Bmp24, error)) << error;
    PainterOptions o;
    o.sampleSourceFile = path;
    std::vector<Colour> sample;
    ASSERT_TRUE(standin::LoadSamplePicture(o, sample, error)) << error;
    EXPECT_EQ(sample, picture.pixels);
    EXPECT_EQ(o.sampleWidth, 3);
    EXPECT_EQ(o.sampleHeight, 2);

    // Too wide for the layout, damaged, missing: refused, naming the file.
    picture.width = standin::kMaxPictureSide + 1;
    picture.height = 1;
    picture.pixels.assign(picture.width, MakeColour(1, 2, 3));
    ASSERT_TRUE(WriteImageFile(path, picture, ImageFormat::Ppm, error)) << error;
    EXPECT_FALSE(standin::LoadSamplePicture(o, sample, error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "P6\n70 46\n255\n\x01\x02";
    EXPECT_FALSE(standin::LoadSamplePicture(o, sample, error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::filesystem::remove(path);
    EXPECT_FALSE(standin::LoadSamplePicture(o, sample, error));
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_EQ(o.sampleWidth, 3);

    // Without a file, the computed picture.
    PainterOptions computed;
    ASSERT_TRUE(standin::LoadSamplePicture(computed, sample, error));
    EXPECT_EQ(sample, standin::MakeSamplePicture(64, 48));
}

TEST(StandinSample, NoSizeGivesANearWhitePixel)
{
    for (int width : {1, 2, 7, 64, 333}) {
        for (int height : {1, 3, 48, 250}) {
            const std::vector<Colour> picture = standin::MakeSamplePicture(width, height);
            ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height);
            for (Colour c : picture)
                ASSERT_FALSE(RedOf(c) >= 250 && GreenOf(c) >= 250 && BlueOf(c) >= 250)
                    << width << "x" << height;
        }
    }
}

}  // namespace
