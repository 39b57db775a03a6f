/*
 * The web kind's picture (see web_painter.h): slider boxes with their fill,
 * dark last column, anti-aliased label, ring and faint white overlay; the
 * colour chips and swatch; the canvas magnified at the zoom; the page
 * scaled to the screen; and the cursor mark XORed over the canvas.
 */
#include "web_painter.h"

#include <algorithm>
#include <string>

#include "app/painter_contract.h"

namespace standin {

namespace {

const Colour kRing = 0x00000000u;
const Colour kBoxBackground = 0x00FFDDDDu;  // (221, 221, 255)
const Colour kLabelColour = 0x00333377u;    // (119, 51, 51)
const Colour kAlphaBarColour = 0x00A0A0A0u;
const int kAlphaValue = 255;
const int kLabelColumn = 2;
const int kLabelRow = 2;
const int kGlyphWidth = 6;
const int kGlyphHeight = 9;
const int kGlyphAdvance = 7;
// The mark's XOR mask, 0x00RRGGBB: red ^ 127, green ^ 255, blue ^ 255.
const std::uint32_t kMarkMask = 0x007FFFFFu;
// Where the zoomed view reaches past the canvas's edge.
const Colour kBeyondCanvas = 0x00C0C0C0u;

// Hand-made letters: ' ' no ink, then '.', '+', '*' and '#' for one to
// four quarters of a pixel covered, the partial ones at the strokes' edges.
struct Glyph {
    char symbol;
    const char* rows[kGlyphHeight];
};

const Glyph kGlyphs[] = {
    {'R', {"####+ ", "#   *+", "#    #", "#   *+", "####+ ", "#  *+ ", "#   #.", "#   .#", "#    #"}},
    {'G', {" +##+ ", "+*  *+", "#     ", "#     ", "#  ###", "#    #", "#    #", "+*  *#", " +##+."}},
    {'B', {"####+ ", "#   *+", "#    #", "#   *+", "##### ", "#   *+", "#    #", "#   *+", "####+ "}},
    {'A', {"  ##  ", " +**+ ", " #  # ", "+*  *+", "#    #", "######", "#    #", "#    #", "#    #"}},
    {'0', {" +##+ ", "+*  *+", "#    #", "#   .#", "#  + #", "#.   #", "#    #", "+*  *+", " +##+ "}},
    {'1', {"  +#  ", " +*#  ", " . #  ", "   #  ", "   #  ", "   #  ", "   #  ", "   #  ", " #####"}},
    {'2', {" +##+ ", "+*  *+", "     #", "    *+", "   *+ ", "  *+  ", " *+   ", "*+    ", "######"}},
    {'3', {" +##+ ", "+*  *+", "     #", "    *+", "  ##+ ", "    *+", "     #", "+*  *+", " +##+ "}},
    {'4', {"   +# ", "  +*# ", " +* # ", "+*  # ", "#   # ", "######", "    # ", "    # ", "    # "}},
    {'5', {"######", "#     ", "#     ", "####+ ", "    *+", "     #", "     #", "+*  *+", " +##+ "}},
    {'6', {"  +##+", " +*   ", "+*    ", "#+##+ ", "#*  *+", "#    #", "#    #", "+*  *+", " +##+ "}},
    {'7', {"######", "     #", "    *+", "    # ", "   *+ ", "   #  ", "  *+  ", "  #   ", "  #   "}},
    {'8', {" +##+ ", "+*  *+", "#    #", "+*  *+", " *##* ", "+*  *+", "#    #", "+*  *+", " +##+ "}},
    {'9', {" +##+ ", "+*  *+", "#    #", "#    #", "+*  *#", " +##+#", "     #", "   +*+", " +#+  "}},
};

int Quarters(char ink)
{
    switch (ink) {
    case '#': return 4;
    case '*': return 3;
    case '+': return 2;
    case '.': return 1;
    default: return 0;
    }
}

const Glyph* FindGlyph(char symbol)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.symbol == symbol)
            return &glyph;
    return nullptr;
}

// The client picture, addressed by client point.
class Picture {
public:
    Picture(std::vector<std::uint32_t>& pixels, int width) : pixels_(pixels), width_(width) {}
    Colour At(int x, int y) const { return DibColour(pixels_[Index(x, y)]); }
    void Set(int x, int y, Colour c) { pixels_[Index(x, y)] = DibPixel(c); }
    void Fill(const Rect& r, Colour c)
    {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                Set(x, y, c);
    }
    void Xor(int x, int y, std::uint32_t mask) { pixels_[Index(x, y)] ^= mask; }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    std::vector<std::uint32_t>& pixels_;
    int width_;
};

Rect Grown(const Rect& r, int by)
{
    return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

void DrawLabel(Picture& picture, int left, int top, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        const int glyphLeft = left + static_cast<int>(i) * kGlyphAdvance;
        for (int row = 0; glyph != nullptr && row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                const int quarters = Quarters(glyph->rows[row][column]);
                const int x = glyphLeft + column, y = top + row;
                if (quarters > 0)
                    picture.Set(x, y, BlendLabel(picture.At(x, y), kLabelColour, quarters));
            }
        }
    }
}

void DrawSlider(Picture& picture, const Rect& box, Colour barColour, char letter, int value)
{
    picture.Fill(Grown(box, 1), kRing);
    picture.Fill(box, kBoxBackground);
    const int lastFilled = box.left + WebFillColumns(value) - 1;
    picture.Fill(Rect{box.left, box.top, lastFilled - 1, box.bottom}, barColour);
    picture.Fill(Rect{lastFilled, box.top, lastFilled, box.bottom}, DarkenedColour(barColour));
    DrawLabel(picture, box.left + kLabelColumn, box.top + kLabelRow,
              std::string(1, letter) + std::to_string(value));
}

void DrawOverlay(Picture& picture, const Rect& area)
{
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            picture.Set(x, y, OverlaidColour(picture.At(x, y)));
}

void DrawSquare(Picture& picture, const Rect& square, Colour c)
{
    picture.Fill(Grown(square, 1), kRing);
    picture.Fill(square, c);
}

int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

}  // namespace

int WebFillColumns(int value)
{
    // round(v * 49 / 255) never ties; clamped to 1..48 before or after
    // rounding alike.
    return Clamp((2 * value * 49 + 255) / 510, 1, kWebBoxWidth);
}

Colour DarkenedColour(Colour c)
{
    return MakeColour(RedOf(c) * 179 / 256, GreenOf(c) * 179 / 256, BlueOf(c) * 179 / 256);
}

Colour OverlaidColour(Colour c)
{
    // c + (255 - c) * 3 / 255 is never halfway between two integers.
    auto lift = [](int channel) { return channel + ((255 - channel) * 6 + 255) / 510; };
    return MakeColour(lift(RedOf(c)), lift(GreenOf(c)), lift(BlueOf(c)));
}

Colour BlendLabel(Colour under, Colour label, int quarters)
{
    auto mix = [quarters](int below, int ink) { return (below * (4 - quarters) + ink * quarters + 2) / 4; };
    return MakeColour(mix(RedOf(under), RedOf(label)), mix(GreenOf(under), GreenOf(label)),
                      mix(BlueOf(under), BlueOf(label)));
}

void DrawWebTools(const PainterState& state, std::vector<std::uint32_t>& pixels)
{
    const PainterLayout& layout = state.layout;
    Picture picture(pixels, layout.clientWidth);
    const Colour barColours[3] = {kRedBarColour, kGreenBarColour, kBlueBarColour};
    const char letters[3] = {'R', 'G', 'B'};
    for (int channel = kRed; channel <= kBlue; ++channel)
        DrawSlider(picture, layout.bars[channel], barColours[channel], letters[channel],
                   state.channels[channel]);
    DrawSlider(picture, layout.alphaBar, kAlphaBarColour, 'A', kAlphaValue);
    for (int channel = kRed; channel <= kBlue; ++channel)
        DrawOverlay(picture, layout.barPress[channel]);
    DrawOverlay(picture, layout.alphaPress);
    DrawSquare(picture, layout.chips[0], MakeColour(0, 0, 0));
    DrawSquare(picture, layout.chips[1], MakeColour(255, 255, 255));
    DrawSquare(picture, layout.swatch, CurrentColour(state));
}

void DrawZoomedCanvas(const PainterState& state, std::vector<std::uint32_t>& pixels)
{
    Picture picture(pixels, state.layout.clientWidth);
    const Rect& box = state.layout.canvas;
    const int width = state.options.canvasWidth, height = state.options.canvasHeight;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const CanvasPoint p = WebCanvasPoint(state, PagePoint{x, y, 1});
            const bool inside = p.x >= 0 && p.y >= 0 && p.x < width && p.y < height;
            picture.Set(x, y, inside ? state.canvas[static_cast<size_t>(p.y) * width + p.x] : kBeyondCanvas);
        }
    }
}

void ScaleToScreen(const PainterState& state, std::vector<std::uint32_t>& pixels)
{
    const int percent = state.options.displayScale;
    if (percent == 100)
        return;
    const int pageWidth = state.layout.clientWidth, pageHeight = state.layout.clientHeight;
    const int width = ScreenSideOf(pageWidth, percent), height = ScreenSideOf(pageHeight, percent);
    std::vector<std::uint32_t> screen(static_cast<size_t>(width) * height);
    // The last screen row or column may fall past the page: it repeats the last one.
    for (int y = 0; y < height; ++y) {
        const int pageY = std::min(PageOfScreen(y, percent), pageHeight - 1);
        for (int x = 0; x < width; ++x) {
            const int pageX = std::min(PageOfScreen(x, percent), pageWidth - 1);
            screen[static_cast<size_t>(y) * width + x] = pixels[static_cast<size_t>(pageY) * pageWidth + pageX];
        }
    }
    pixels.swap(screen);
}

void XorCursorMark(const PainterState& state, std::vector<std::uint32_t>& pixels)
{
    if (!state.markShown)
        return;
    const int percent = state.options.displayScale;
    Picture picture(pixels, ScreenSideOf(state.layout.clientWidth, percent));
    const Rect canvas = ScreenRectOf(state.layout.canvas, percent);
    for (int y = std::max(state.markY - 1, canvas.top); y <= std::min(state.markY, canvas.bottom); ++y)
        for (int x = std::max(state.markX - 1, canvas.left); x <= std::min(state.markX, canvas.right); ++x)
            picture.Xor(x, y, kMarkMask);
}

}  // namespace standin
