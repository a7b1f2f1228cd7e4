#pragma once

#include "ByteStreams.h"

namespace zip {

// Decodes one deflate64 stream: deflate with a 64 KiB window, length code 285
// carrying 16 extra bits, and distance codes 30 and 31. Memory stays constant
// whatever the size of the data. Throws the "data error" failure when the
// stream is damaged or ends early.
void inflate64(ByteSource &in, ByteSink &out);

} // namespace zip
