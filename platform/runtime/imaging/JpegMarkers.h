#pragma once

#include <QtGlobal>

namespace imaging {

// A JPEG marker that stands alone, without a length after it: TEM, RST0 to RST7 and SOI.
inline bool isStandaloneMarker(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

} // namespace imaging
