/*
 * The two areas the user picks on the overlay besides the palette: the
 * source rectangle to copy and the destination point where its top-left
 * pixel is painted. Both are screen coordinates; SourceRect is inclusive
 * (both corners belong to it). Zero until picked. Written only by the
 * picks (ui/pick_rules.h), which also forget them after a display change
 * that moved the screen's layout.
 */
#pragma once

#include "app/desktop.h"

extern ScreenRect SourceRect;
extern ScreenPoint DestPoint;
