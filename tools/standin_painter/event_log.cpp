/*
 * The event log's lines; see event_log.h.
 */
#include "event_log.h"

#include <cstdio>

namespace standin {

namespace {

const char* const kChannelNames[3] = {"red", "green", "blue"};
const char* const kChipNames[2] = {"black", "white"};

}  // namespace

std::string PressEventLine(const PainterState& state, int x, int y)
{
    char line[64];
    if (state.lastPressDropped) {
        std::snprintf(line, sizeof line, "dropped %d %d", x, y);
        return line;
    }
    // What the press hit, on the page the screen shows at its scale.
    const int pageX = PageOfScreen(x, state.options.displayScale);
    const int pageY = PageOfScreen(y, state.options.displayScale);
    if (Contains(state.layout.canvas, pageX, pageY))
        return std::string();
    for (int channel = kRed; channel <= kBlue; ++channel) {
        if (Contains(state.layout.barPress[channel], pageX, pageY)) {
            std::snprintf(line, sizeof line, "click %s %d", kChannelNames[channel],
                          state.channels[channel]);
            return line;
        }
    }
    for (int chip = 0; chip < 2; ++chip)
        if (Contains(state.layout.chips[chip], pageX, pageY))
            return std::string("chip ") + kChipNames[chip];
    std::snprintf(line, sizeof line, "press %d %d", x, y);
    return line;
}

bool LogsScreenPresses(const PainterOptions& options)
{
    return options.web || options.moveByPixels != 0;
}

std::string StrokeEventLine(const Stroke& stroke)
{
    char line[80];
    std::snprintf(line, sizeof line, "stroke %d %d %d %d", stroke.from.x, stroke.from.y,
                  stroke.to.x, stroke.to.y);
    return line;
}

}  // namespace standin
