#pragma once

#include <cstdint>
#include <span>

namespace zip {

// Where a decoder pulls compressed bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next run of bytes; an empty run means the input has ended.
    virtual std::span<const std::uint8_t> next() = 0;
};

// Where a decoder pushes what it has decoded.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace zip
