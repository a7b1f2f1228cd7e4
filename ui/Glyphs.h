#pragma once

#include "platform/toolkit/TImageList.h"

// The eighteen glyphs of the buttons and the popup menu, by index:
// 0 fldr2opn, 1 arrow2l, 2 arrow2r, 3 arrow1dl, 4 arrow1dr, 5 vcrplay, 6 time,
// 7 arrow3u, 8 arrow3d, 9 comppc1, 10 copy, 11 npad, 12 picture, 13 help,
// 14 fileopen, 15 fldropen, 16 arrow2u, 17 arrow2d.
TImageList makeGlyphList();
