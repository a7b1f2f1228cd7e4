#pragma once

#include "ByteStreams.h"

#include <cstdint>

namespace zip {

// Stored, deflate and deflate64: the methods this reader decodes.
bool isSupportedMethod(std::uint16_t method);

// Decodes an entry's data, compressed with `method`, from `in` into `out`.
void decodeEntryData(std::uint16_t method, ByteSource &in, ByteSink &out);

// Passes decoded data on while it keeps the CRC-32 and the length, so that the
// entry can be checked against the central directory. Data beyond the declared
// size is refused at once, which bounds what a damaged entry can write.
class CheckingSink : public ByteSink {
public:
    CheckingSink(ByteSink &out, std::uint64_t declaredSize);
    void write(std::span<const std::uint8_t> bytes) override;
    // Throws the damaged-archive failure when length or CRC-32 differ.
    void verify(std::uint32_t declaredCrc) const;

private:
    ByteSink &out_;
    std::uint64_t declaredSize_;
    std::uint64_t written_ = 0;
    std::uint32_t crc_ = 0;
};

} // namespace zip
