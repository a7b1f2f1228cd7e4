#pragma once

#include "platform/runtime/Failure.h"

namespace imaging {

// The failure of decoding the picture file at path, for the reason given.
Failure decodeFailure(const QString &path, const QString &reason);

// The failure of a file whose lengths or picture size claim more than it holds: refused before
// the decoder reserves what the claim asks for.
Failure claimFailure(const QString &path);

} // namespace imaging
