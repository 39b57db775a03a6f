/*
 * The panel's layout at 100 %, 125 %, 150 % and 200 %: the 96-DPI table,
 * the system's rounding, and a sound panel at every scale (no two controls
 * overlap, each lies inside the client area).
 */
#include <gtest/gtest.h>

#include <climits>

#include "ui/control_ids.h"
#include "ui/panel_layout.h"

namespace {

// A fixed frame of 3 pixels under a caption of 19 at 96 DPI, grown for dpi.
PixelBlock FrameAt(int dpi)
{
    const int border = 3 * dpi / 96;
    return PixelBlock{-border, -(border + 19 * dpi / 96), border, border};
}

PanelLayout LayoutAt(int dpi)
{
    return LayOutPanel(dpi, FrameAt(96), FrameAt(dpi));
}

bool Overlap(const PixelBlock& a, const PixelBlock& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}


}  // namespace

TEST(PanelLayout, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDivRounded(105, 144, 96), 158);  // 157.5
    EXPECT_EQ(MulDivRounded(-105, 144, 96), -158);
    EXPECT_EQ(MulDivRounded(7, 3, -2), -11);
    EXPECT_EQ(MulDivRounded(103, 120, 96), 129);  // 128.75
    EXPECT_EQ(MulDivRounded(INT_MAX, INT_MAX, INT_MAX), INT_MAX);  // a 64-bit product
    EXPECT_EQ(MulDivRounded(INT_MAX, 2, 1), -1);
    EXPECT_EQ(MulDivRounded(5, 5, 0), -1);
}

// The check boxes as high as their row pitch (20), in one column below
// "RGB領域...", cut at the client area's right edge.
TEST(PanelLayout, At96DpiIsThe430By270Panel)
{
    const PixelBlock expected[kControlCount] = {
        {16, 4, 144, 28},     {16, 32, 144, 56},    {16, 60, 144, 84},    {16, 152, 144, 176},
        {240, 124, 368, 144}, {240, 144, 420, 164}, {240, 164, 420, 184}, {240, 184, 424, 204},
        {240, 204, 424, 224}, {176, 104, 208, 128}, {240, 84, 368, 104},  {240, 104, 368, 124},
    };
    const PanelLayout p = LayoutAt(96);
    EXPECT_EQ(p.outerWidth, 430);
    EXPECT_EQ(p.outerHeight, 270);
    EXPECT_EQ(p.clientWidth, 424);
    EXPECT_EQ(p.clientHeight, 245);
    EXPECT_TRUE(p.fill == (PixelBlock{0, 0, 430, 270}));
    for (int i = 0; i < kControlCount; ++i)
        EXPECT_TRUE(p.controls[i] == expected[i]) << kFirstControlId + i;
    EXPECT_TRUE(p.sourceLine.x == 160 && p.sourceLine.y == 6 && p.destLine.x == 160 &&
                p.destLine.y == 34 && p.paletteMark.x == 160 && p.paletteMark.y == 62 &&
                p.paletteHint.x == 184 && p.paletteHint.y == 62 && p.waitLabel.x == 16 &&
                p.waitLabel.y == 105);
}

TEST(PanelLayout, At200PercentEveryPositionDoublesAndTheFrameIsThatDpisOwn)
{
    const PanelLayout base = LayoutAt(96);
    const PanelLayout p = LayoutAt(192);
    EXPECT_EQ(p.clientWidth, 848);
    EXPECT_EQ(p.clientHeight, 490);
    EXPECT_EQ(p.outerWidth, 848 + 12);
    EXPECT_EQ(p.outerHeight, 490 + 12 + 38);
    for (int i = 0; i < kControlCount; ++i) {
        const PixelBlock& b = base.controls[i];
        EXPECT_TRUE(p.controls[i] == (PixelBlock{2 * b.left, 2 * b.top, 2 * b.right, 2 * b.bottom}))
            << kFirstControlId + i;
    }
    EXPECT_TRUE(p.sourceLine.x == 320 && p.waitLabel.y == 210);
}

TEST(PanelLayout, AtEveryScaleTheControlsLieApartInsideTheClientArea)
{
    for (int dpi : {96, 120, 144, 192}) {
        const PanelLayout p = LayoutAt(dpi);
        EXPECT_EQ(p.clientHeight, MulDivRounded(245, dpi, 96)) << dpi;
        for (int i = 0; i < kControlCount; ++i) {
            const PixelBlock& c = p.controls[i];
            EXPECT_TRUE(c.left >= 0 && c.top >= 0 && c.left < c.right && c.top < c.bottom &&
                        c.right <= p.clientWidth && c.bottom <= p.clientHeight)
                << dpi << " dpi, control " << kFirstControlId + i;
            for (int j = i + 1; j < kControlCount; ++j)
                EXPECT_FALSE(Overlap(c, p.controls[j]))
                    << dpi << " dpi, controls " << kFirstControlId + i << " and " << kFirstControlId + j;
        }
        EXPECT_TRUE(p.fill.right >= p.clientWidth && p.fill.bottom >= p.clientHeight) << dpi;
        // The trace line's and the progress's areas are repainted alone:
        // they touch no control, and lie in the client area.
        for (const PixelBlock& area : {p.traceLineArea, p.progressArea, p.timeLeftArea}) {
            EXPECT_TRUE(area.bottom <= p.clientHeight && area.right <= p.clientWidth) << dpi;
            for (int i = 0; i < kControlCount; ++i)
                EXPECT_FALSE(Overlap(area, p.controls[i])) << dpi << " dpi, control " << kFirstControlId + i;
        }
        // The palette's hint runs from beside the mark to the right edge, in
        // the row of "RGB領域...", over no check box.
        const PixelBlock& rgb = p.controls[ID_RGB_REGION - kFirstControlId];
        EXPECT_GT(p.paletteHint.x, p.paletteMark.x) << dpi;
        const PixelBlock hintRow = {p.paletteHint.x, rgb.top, p.clientWidth, rgb.bottom};
        for (int i = 0; i < kControlCount; ++i)
            EXPECT_FALSE(Overlap(hintRow, p.controls[i])) << dpi << " dpi, control " << kFirstControlId + i;
        EXPECT_TRUE(p.traceLineArea.left <= p.traceLine.x && p.traceLineArea.top <= p.traceLine.y &&
                    p.progressArea.left <= p.progressLine.x && p.progressArea.top <= p.progressLine.y &&
                    p.timeLeftArea.left <= p.timeLeftLine.x && p.timeLeftArea.top <= p.timeLeftLine.y)
            << dpi;
    }
}

// Both kinds of LOGFONT height scale, halves rounded away from zero as the
// layout's lengths are; the stock font stays wherever it cannot be scaled.
TEST(PanelLayout, FontIsTheStockOneAtTheSystemDpiAndScaledToAnyOther)
{
    EXPECT_EQ(PanelFontHeight(27, 144, 144), 0);
    EXPECT_EQ(PanelFontHeight(27, 96, 144), 18);
    EXPECT_EQ(PanelFontHeight(27, 120, 144), 23);  // 22.5
    EXPECT_EQ(PanelFontHeight(18, 192, 96), 36);
    EXPECT_EQ(PanelFontHeight(-13, 144, 96), -20);  // -19.5
    EXPECT_EQ(PanelFontHeight(0, 192, 96), 0);
    EXPECT_EQ(PanelFontHeight(18, 192, 0), 0);
}
