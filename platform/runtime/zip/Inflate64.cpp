#include "Inflate64.h"

#include "ZipTexts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace zip {

namespace {

constexpr int MaxCodeLength = 15;
constexpr int FastBits = 10;
constexpr int MaxLiteralLengthCodes = 286;
constexpr int EndOfBlock = 256;

constexpr std::array<std::uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                      67, 83, 99, 115, 131, 163, 195, 227, 3};
constexpr std::array<std::uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
constexpr std::array<std::uint32_t, 32> DistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> DistanceExtra = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3, 4,
                                                        4,  5,  5,  6,  6,  7,  7,  8,  8,  9, 9,
                                                        10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr std::array<std::uint8_t, 19> CodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// Bits of the stream, least significant first. Past the end of the input it
// reads zeros, so that a table lookup may look ahead; consuming any of them
// means the stream was cut short.
class BitInput {
public:
    explicit BitInput(ByteSource &source) : source_(source) {}

    std::uint32_t peek(int n)
    {
        if (count_ < n)
            refill();
        return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << n) - 1));
    }

    void drop(int n)
    {
        if (n > count_ - padding_)
            throw damagedDeflateData();
        bits_ >>= n;
        count_ -= n;
    }

    std::uint32_t take(int n)
    {
        const std::uint32_t value = peek(n);
        drop(n);
        return value;
    }

    void alignToByte() { drop(count_ % 8); }

    // After alignToByte(): hands n whole bytes to `put`, first those already
    // held as bits, then runs straight from the input.
    template <class Put> void takeBytes(std::size_t n, Put &&put)
    {
        for (; n > 0 && count_ - padding_ >= 8; --n) {
            const auto b = static_cast<std::uint8_t>(take(8));
            put(std::span(&b, 1));
        }
        while (n > 0) {
            if (pos_ == chunk_.size()) {
                nextChunk();
                if (ended_)
                    throw damagedDeflateData();
            }
            const std::size_t run = std::min(n, chunk_.size() - pos_);
            put(chunk_.subspan(pos_, run));
            pos_ += run;
            n -= run;
        }
    }

private:
    void nextChunk()
    {
        if (ended_)
            return;
        chunk_ = source_.next();
        pos_ = 0;
        ended_ = chunk_.empty();
    }

    void refill()
    {
        while (count_ <= 56) {
            if (pos_ == chunk_.size())
                nextChunk();
            if (ended_) {
                padding_ += 8;
            } else {
                bits_ |= std::uint64_t{chunk_[pos_++]} << count_;
            }
            count_ += 8;
        }
    }

    ByteSource &source_;
    std::span<const std::uint8_t> chunk_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    std::uint64_t bits_ = 0;
    int count_ = 0;
    int padding_ = 0;
};

// The last 64 KiB of output, which back-references copy from. It is handed to
// the sink each time it fills, and what is left at the end.
class Window {
public:
    static constexpr std::size_t Size = std::size_t{1} << 16;

    explicit Window(ByteSink &sink) : sink_(sink), bytes_(Size) {}

    void put(std::uint8_t b)
    {
        bytes_[pos_++] = b;
        ++total_;
        if (pos_ == Size) {
            sink_.write(bytes_);
            pos_ = 0;
        }
    }

    void put(std::span<const std::uint8_t> run)
    {
        total_ += run.size();
        while (!run.empty()) {
            const std::size_t n = std::min(run.size(), Size - pos_);
            std::memcpy(bytes_.data() + pos_, run.data(), n);
            pos_ += n;
            run = run.subspan(n);
            if (pos_ == Size) {
                sink_.write(bytes_);
                pos_ = 0;
            }
        }
    }

    void copy(std::uint32_t distance, std::uint32_t length)
    {
        if (distance > total_)
            throw damagedDeflateData();
        std::size_t from = (pos_ - distance) & (Size - 1);
        while (length-- > 0) {
            put(bytes_[from]);
            from = (from + 1) & (Size - 1);
        }
    }

    void finish() { sink_.write(std::span(bytes_).first(pos_)); }

private:
    ByteSink &sink_;
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::uint64_t total_ = 0;
};

// A canonical Huffman code. Codes up to FastBits long decode with one table
// lookup; longer ones walk the code lengths one bit at a time.
class Huffman {
public:
    void build(const std::uint8_t *lengths, int n)
    {
        count_.fill(0);
        for (int s = 0; s < n; ++s)
            ++count_[lengths[s]];
        count_[0] = 0;
        int left = 1;
        for (int len = 1; len <= MaxCodeLength; ++len) {
            left = (left << 1) - count_[len];
            if (left < 0)
                throw damagedDeflateData(); // over-subscribed
        }
        std::array<std::uint16_t, MaxCodeLength + 2> offset{};
        for (int len = 1; len <= MaxCodeLength; ++len)
            offset[len + 1] = offset[len] + count_[len];
        for (int s = 0; s < n; ++s) {
            if (lengths[s] != 0)
                symbol_[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
        }
        buildFastTable(lengths, n);
    }

    int decode(BitInput &in) const
    {
        const std::uint16_t hit = fast_[in.peek(FastBits)];
        if (hit != 0) {
            in.drop(hit >> 9);
            return hit & 0x1ff;
        }
        int code = 0;
        int first = 0;
        int index = 0;
        for (int len = 1; len <= MaxCodeLength; ++len) {
            code |= static_cast<int>(in.take(1));
            const int count = count_[len];
            if (code - first < count)
                return symbol_[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw damagedDeflateData(); // a code that no symbol has
    }

private:
    void buildFastTable(const std::uint8_t *lengths, int n)
    {
        fast_.fill(0);
        std::array<int, MaxCodeLength + 1> nextCode{};
        int code = 0;
        for (int len = 1; len <= MaxCodeLength; ++len) {
            code = (code + count_[len - 1]) << 1;
            nextCode[len] = code;
        }
        for (int s = 0; s < n; ++s) {
            const int len = lengths[s];
            if (len == 0)
                continue;
            const int c = nextCode[len]++;
            if (len > FastBits)
                continue;
            int reversed = 0;
            for (int i = 0; i < len; ++i)
                reversed |= ((c >> i) & 1) << (len - 1 - i);
            for (int fill = reversed; fill < (1 << FastBits); fill += 1 << len)
                fast_[fill] = static_cast<std::uint16_t>(len << 9 | s);
        }
    }

    std::array<std::uint16_t, MaxCodeLength + 1> count_{};
    std::array<std::uint16_t, 288> symbol_{};
    std::array<std::uint16_t, 1 << FastBits> fast_{};
};

class Inflater {
public:
    Inflater(ByteSource &in, ByteSink &out) : in_(in), window_(out) {}

    void run()
    {
        bool last = false;
        while (!last) {
            last = in_.take(1) != 0;
            switch (in_.take(2)) {
            case 0:
                storedBlock();
                break;
            case 1:
                fixedBlock();
                break;
            case 2:
                dynamicBlock();
                break;
            default:
                throw damagedDeflateData();
            }
        }
        window_.finish();
    }

private:
    void storedBlock()
    {
        in_.alignToByte();
        const std::uint32_t length = in_.take(16);
        if ((in_.take(16) ^ 0xffff) != length)
            throw damagedDeflateData();
        in_.takeBytes(length, [this](std::span<const std::uint8_t> run) { window_.put(run); });
    }

    void fixedBlock()
    {
        std::array<std::uint8_t, 288 + 32> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.begin() + 288, 8);
        std::fill(lengths.begin() + 288, lengths.end(), 5);
        literals_.build(lengths.data(), 288);
        distances_.build(lengths.data() + 288, 32);
        codes();
    }

    void dynamicBlock()
    {
        const int literalCount = static_cast<int>(in_.take(5)) + 257;
        const int distanceCount = static_cast<int>(in_.take(5)) + 1;
        const int codeLengthCount = static_cast<int>(in_.take(4)) + 4;
        if (literalCount > MaxLiteralLengthCodes)
            throw damagedDeflateData();

        std::array<std::uint8_t, 19> codeLengthLengths{};
        for (int i = 0; i < codeLengthCount; ++i)
            codeLengthLengths[CodeLengthOrder[i]] = static_cast<std::uint8_t>(in_.take(3));
        Huffman codeLengths;
        codeLengths.build(codeLengthLengths.data(), 19);

        std::array<std::uint8_t, MaxLiteralLengthCodes + 32> lengths{};
        const int total = literalCount + distanceCount;
        for (int i = 0; i < total;) {
            const int symbol = codeLengths.decode(in_);
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t value = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (i == 0)
                    throw damagedDeflateData();
                value = lengths[i - 1];
                repeat = 3 + static_cast<int>(in_.take(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(in_.take(3));
            } else {
                repeat = 11 + static_cast<int>(in_.take(7));
            }
            if (i + repeat > total)
                throw damagedDeflateData();
            while (repeat-- > 0)
                lengths[i++] = value;
        }
        literals_.build(lengths.data(), literalCount);
        distances_.build(lengths.data() + literalCount, distanceCount);
        codes();
    }

    void codes()
    {
        for (;;) {
            const int symbol = literals_.decode(in_);
            if (symbol < EndOfBlock) {
                window_.put(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == EndOfBlock)
                return;
            const int lengthCode = symbol - 257;
            if (lengthCode >= static_cast<int>(LengthBase.size()))
                throw damagedDeflateData();
            const std::uint32_t length = LengthBase[lengthCode] + in_.take(LengthExtra[lengthCode]);
            const int distanceCode = distances_.decode(in_);
            const std::uint32_t distance =
                DistanceBase[distanceCode] + in_.take(DistanceExtra[distanceCode]);
            window_.copy(distance, length);
        }
    }

    BitInput in_;
    Window window_;
    Huffman literals_;
    Huffman distances_;
};

} // namespace

void inflate64(ByteSource &in, ByteSink &out)
{
    Inflater(in, out).run();
}

} // namespace zip
