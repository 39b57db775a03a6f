/*
 * Every text the user sees, in one place, as code page 932 (Shift-JIS)
 * bytes: the program shows them through the ANSI text functions, which take
 * the system's code page as it stands. The bytes are written as escapes so
 * that no compiler's source or execution character set can change them; the
 * comment beside each gives the text it encodes. Where an escape is followed
 * by a letter or digit the literal is split ("\x90" "F"), so that the letter
 * is not read as part of the escape.
 */
#pragma once

// Window class and title (ASCII).
const char kTextWindowClass[] = "Vellipa class";
const char kTextWindowTitle[] = "Vellipa phase 14";

// The panel's buttons and check boxes, and the wait box's first text.
const char kTextSourceRegionButton[] = "\x93]\x91\x97\x8C\xB3\x97\xCC\x88\xE6...";  // 転送元領域...
const char kTextDestPositionButton[] = "\x93]\x91\x97\x90\xE6\x88\xCA\x92u...";     // 転送先位置...
const char kTextRgbRegionButton[] = "RGB\x97\xCC\x88\xE6...";                        // RGB領域...
const char kTextStartButton[] = "\x82\xCD\x82\xB6\x82\xDF";                          // はじめ
const char kTextTransparentTopLeft[] = "\x8D\xB6\x8F\xE3\x90" "F\x82\xF0\x93\xA7\x89\xDF";  // 左上色を透過
const char kTextPainterAdjust[] = "\x82\xB5\x82\xA1\x83y\x83" "C\x83\x93\x83^\x81[";        // しぃペインター
const char kTextSyncColourSwitch[] = "\x90" "F\x90\xD8\x91\xD6\x8E\x9E\x82\xC9\x93\xAF\x8A\xFA";  // 色切替時に同期
const char kTextSyncMouseMove[] = "\x83}\x83" "E\x83X\x88\xDA\x93\xAE\x8E\x9E\x82\xC9\x93\xAF\x8A\xFA";  // マウス移動時に同期
const char kTextFinishCheck[] = "\x8E" "d\x8F\xE3\x82\xB0\x8A" "m\x94" "F";  // 仕上げ確認
const char kTextSyncEveryPixel[] = "\x91S\x83s\x83N\x83Z\x83\x8B\x82\xC5\x93\xAF\x8A\xFA";  // 全ピクセルで同期
const char kTextLearnColours[] = "\x90" "F\x8D\x87\x82\xED\x82\xB9";  // 色合わせ
const char kTextWaitInitial[] = "0";

// The panel's status lines. The palette marks are one double-byte
// character each and are drawn with a length of 2 bytes.
const char kTextSourceLineFormat[] = "(%4d,%4d)-(%4d,%4d) %4dx%4d";
const char kTextDestLineFormat[] = "(%4d,%4d)";
const char kTextPaletteFound[] = "\x81\x9B";     // ○
const char kTextPaletteNotFound[] = "\x81~";     // ×
// Beside "×" when the bars were found but too short to pick colours with:
// the painter shows them in the current colour, which is still dark.
const char kTextPaletteBarsTooShort[] =
    "\x94\x92\x82\xF0\x91I\x82\xF1\x82\xC5\x82\xA9\x82\xE7\x91I\x82\xD1\x92\xBC\x82\xB5";  // 白を選んでから選び直し
const char kTextWaitLabel[] = "\x93\xAF\x8A\xFA\x8E\x9E\x82\xCC\x83" "E\x83" "F\x83" "C\x83g[ms]";  // 同期時のウェイト[ms]

// The trace line while a trace runs: how to stop it, by Esc, or, when
// another program holds Esc, by the right button; the same while it first
// learns the colours the sliders give. After a trace stopped because the
// painter's bars moved away, why it stopped.
const char kTextTraceStopsOnEscape[] = "Esc\x82\xC5\x92\x86\x8E~";  // Escで中止
const char kTextTraceStopsOnRightClick[] = "\x89" "E\x83N\x83\x8A\x83" "b\x83N\x82\xC5\x92\x86\x8E~";  // 右クリックで中止
const char kTextLearningStopsOnEscape[] =
    "\x90" "F\x8D\x87\x82\xED\x82\xB9\x92\x86 Esc\x82\xC5\x92\x86\x8E~";  // 色合わせ中 Escで中止
const char kTextLearningStopsOnRightClick[] =
    "\x90" "F\x8D\x87\x82\xED\x82\xB9\x92\x86 \x89" "E\x83N\x83\x8A\x83" "b\x83N\x82\xC5\x92\x86\x8E~";  // 色合わせ中 右クリックで中止
const char kTextStoppedPainterMoved[] =
    "\x83y\x83" "C\x83\x93\x83^\x81[\x82\xAA\x93\xAE\x82\xA2\x82\xBD\x82\xCC\x82\xC5\x92\x86\x8E~";  // ペインターが動いたので中止
const char kTextStoppedStabiliser[] =
    "\x8E\xE8\x82\xD4\x82\xEA\x95\xE2\x90\xB3\x82\xAA\x8B\xAD\x82\xB7\x82\xAC\x82\xE9\x82\xCC\x82\xC5\x92\x86\x8E~";  // 手ぶれ補正が強すぎるので中止

// The trace's progress beside and below "はじめ": the share of its clicks
// and strokes made, and the time left as the rate so far gives it.
const char kTextProgressFormat[] = "%d%%";
const char kTextTimeLeftFormat[] = "\x8E" "c\x82\xE8 %d\x95\xAA%d\x95" "b";  // 残り %d分%d秒

// The question "はじめ" asks when a stopped copy can be continued.
const char kTextContinueQuestion[] =
    "\x91\xB1\x82\xAB\x82\xA9\x82\xE7\x93h\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81H";  // 続きから塗りますか？
const char kTextContinueTitle[] = "Vellipa";

// The overlay's coordinate labels: crosshair, then rubber band.
const char kTextPointLabelFormat[] = " (%d,%d) ";
const char kTextRectLabelFormat[] = " (%d,%d)-(%d,%d) %dx%d ";

// The completion report.
const char kTextElapsedFormat[] = "\x8F\x88\x97\x9D\x8E\x9E\x8A\xD4 : %d\x95\xAA%d\x95" "b";  // 処理時間 : %d分%d秒
// Its further lines after "仕上げ確認": the pixels painted again, and those
// still wrong after the last round.
const char kTextRepaintedFormat[] = "\x93h\x82\xE8\x92\xBC\x82\xB5\x82\xBD\x93_ : %d\x8C\xC2";  // 塗り直した点 : %d個
const char kTextWrongLeftFormat[] =
    "\x92\xBC\x82\xB9\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x93_ : %d\x8C\xC2";  // 直せなかった点 : %d個
const char kTextCompletionTitle[] = "\x82\xA8\x82\xED\x82\xE8 - Vellipa";  // おわり - Vellipa
