/*
 * The child identifiers of the panel's twelve controls, in the order they
 * are made. The window procedure dispatches commands on these alone. The
 * wait box is the only control a pick leaves shown; "仕上げ確認" and
 * "色合わせ", the last check boxes, came after it.
 */
#pragma once

const int ID_SOURCE_REGION = 1000;
const int ID_DEST_POSITION = 1001;
const int ID_RGB_REGION = 1002;
const int ID_START = 1003;
const int ID_TRANSPARENT_TOP_LEFT = 1004;
const int ID_PAINTER_ADJUST = 1005;
const int ID_SYNC_COLOUR_SWITCH = 1006;
const int ID_SYNC_MOUSE_MOVE = 1007;
const int ID_SYNC_EVERY_PIXEL = 1008;
const int ID_WAIT_EDIT = 1009;
const int ID_FINISH_CHECK = 1010;
const int ID_LEARN_COLOURS = 1011;

const int kFirstControlId = ID_SOURCE_REGION;
const int kControlCount = 12;
