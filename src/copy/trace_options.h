/*
 * TraceOptions: the panel's check boxes and wait box as the Start command
 * read them, kept until the next Start. Each flag is 0 or 1. Written only
 * by the Start command (and by a front end that plans without a panel).
 */
#pragma once

struct TraceOptionsRecord {
    int syncOnColourSwitch;   // "色切替時に同期": sync on every group's last run
    int syncOnMouseMove;      // "マウス移動時に同期": wait until each cursor move is reported
    int painterAdjust;        // "しぃペインター": the painter leaves the release pixel unpainted
    int syncEveryPixel;       // "全ピクセルで同期": sync on every stroke
    int syncWaitMs;           // "同期時のウェイト[ms]": sleep between two polls, as typed
    int transparentTopLeft;   // "左上色を透過": leave the top-left pixel's colour unpainted
    int finishCheck;          // "仕上げ確認": check what landed and paint the wrong pixels again
    int learnColours;         // "色合わせ": learn what each slider position selects before the copy
};

bool operator==(const TraceOptionsRecord& a, const TraceOptionsRecord& b);
inline bool operator!=(const TraceOptionsRecord& a, const TraceOptionsRecord& b) { return !(a == b); }

extern TraceOptionsRecord TraceOptions;

// How many columns past a run's last painted pixel its drag is released:
// 1 where the painter leaves the release pixel out, so that every run is
// dragged one column longer than the pixels it paints; otherwise 0. Under
// "色合わせ" what the learning saw decides (palette/slider_values.h);
// otherwise, or before it has seen it, the "しぃペインター" box. The plan, the stroke, the check and the cursor hold all
// take the drag's length from here.
int ReleasePastPaint();

// True when the copy selects its colours by a learnt slider table: under
// "色合わせ", once the learning has recorded one (palette/slider_values.h).
// The plan, the sync, the check and the cursor hold all ask here.
bool SliderTableInUse();
