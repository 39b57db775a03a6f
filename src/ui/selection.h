/*
 * The two areas the user picks on the overlay besides the palette: the
 * source rectangle to copy and the destination point where its top-left
 * pixel is painted. Both are screen coordinates; SourceRect is inclusive
 * (both corners belong to it). Written only by the overlay's picks
 * (pick_rules.h), which also forget them after a display change.
 */
#pragma once

#include "app/desktop.h"

extern ScreenRect SourceRect;
extern ScreenPoint DestPoint;
