// The deflate64 decoder on hand-made streams: the parts where deflate64
// differs from deflate, and damaged streams.
#include "platform/runtime/zip/Inflate64.h"

#include "ZipTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Deflate bits, least significant first; Huffman codes go in most significant bit first.
class BitWriter {
public:
    void bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1);
    }
    void code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit((code >> i) & 1);
    }
    void alignToByte()
    {
        while (used_ != 0)
            bit(0);
    }
    void byte(std::uint8_t b) { bits(b, 8); }
    QByteArray bytes() const { return bytes_; }

    // The fixed code of a literal/length symbol and of a distance code.
    void fixedSymbol(int symbol)
    {
        if (symbol < 144)
            code(0x30 + symbol, 8);
        else if (symbol < 256)
            code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            code(symbol - 256, 7);
        else
            code(0xc0 + symbol - 280, 8);
    }
    void fixedDistance(int distanceCode) { code(distanceCode, 5); }

private:
    void bit(std::uint32_t b)
    {
        if (used_ == 0)
            bytes_.append('\0');
        bytes_[bytes_.size() - 1] = static_cast<char>(bytes_.back() | b << used_);
        used_ = (used_ + 1) % 8;
    }

    QByteArray bytes_;
    int used_ = 0;
};

// Hands the stream over in runs of 7 bytes, so that codes, extra bits and
// stored blocks straddle the boundaries between runs.
class MemorySource : public zip::ByteSource {
public:
    explicit MemorySource(const QByteArray &bytes) : bytes_(bytes) {}
    std::span<const std::uint8_t> next() override
    {
        const qsizetype run = std::min<qsizetype>(7, bytes_.size() - pos_);
        const auto *start = reinterpret_cast<const std::uint8_t *>(bytes_.constData()) + pos_;
        pos_ += run;
        return {start, static_cast<std::size_t>(run)};
    }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

class MemorySink : public zip::ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override
    {
        data.append(reinterpret_cast<const char *>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    }
    QByteArray data;
};

QByteArray inflate(const QByteArray &stream)
{
    MemorySource source(stream);
    MemorySink sink;
    zip::inflate64(source, sink);
    return sink.data;
}

// A final stored block with 64 KiB of a pattern, as the history for far copies.
QByteArray history()
{
    QByteArray data(65536, Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return data;
}

void storedBlock(BitWriter &w, const QByteArray &data, bool last)
{
    w.bits(last, 1);
    w.bits(0, 2);
    w.alignToByte();
    w.bits(static_cast<std::uint32_t>(data.size()), 16);
    w.bits(static_cast<std::uint32_t>(~data.size()) & 0xffff, 16);
    for (char c : data)
        w.byte(static_cast<std::uint8_t>(c));
}

} // namespace

TEST(Inflate64, LengthCode285CarriesSixteenExtraBits)
{
    BitWriter w;
    w.bits(1, 1); // last block
    w.bits(1, 2); // fixed codes
    w.fixedSymbol('a');
    w.fixedSymbol(285);
    w.bits(997, 16); // length 3 + 997
    w.fixedDistance(0);
    w.fixedSymbol(256);
    EXPECT_EQ(inflate(w.bytes()), QByteArray(1001, 'a'));
}

TEST(Inflate64, DistanceCodes30And31ReachBackUpTo64KiB)
{
    struct Row {
        int distanceCode;
        std::uint32_t extra;
        int distance;
    };
    for (const Row row : {Row{30, 0, 32769}, Row{31, 16383, 65536}, Row{31, 100, 49253}}) {
        SCOPED_TRACE(row.distance);
        const QByteArray before = history();
        BitWriter w;
        storedBlock(w, before.first(32768), false); // a stored block holds at most 65535 bytes
        storedBlock(w, before.sliced(32768), false);
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixedSymbol(285);
        w.bits(300 - 3, 16);
        w.fixedDistance(row.distanceCode);
        w.bits(row.extra, 14);
        w.fixedSymbol(256);
        const QByteArray copied = before.mid(before.size() - row.distance, 300);
        EXPECT_EQ(inflate(w.bytes()), before + copied);
    }
}

TEST(Inflate64, DamagedStreamsFailWithDataError)
{
    const QByteArray cutShort = [] {
        BitWriter w;
        storedBlock(w, QByteArray(100, 'x'), true);
        return w.bytes().left(50);
    }();
    const QByteArray blockType3 = [] {
        BitWriter w;
        w.bits(1, 1);
        w.bits(3, 2);
        return w.bytes();
    }();
    const QByteArray badStoredLength = [] {
        BitWriter w;
        w.bits(1, 3);
        w.alignToByte();
        w.bits(5, 16);
        w.bits(5, 16);
        return w.bytes();
    }();
    const QByteArray distanceBeforeStart = [] {
        BitWriter w;
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixedSymbol('a');
        w.fixedSymbol(257); // length 3
        w.fixedDistance(1); // distance 2, one byte of output so far
        w.fixedSymbol(256);
        return w.bytes();
    }();
    const QByteArray oversubscribedCodeLengths = [] {
        BitWriter w;
        w.bits(1, 1);
        w.bits(2, 2);
        w.bits(0, 5);
        w.bits(0, 5);
        w.bits(15, 4); // all 19 code-length codes
        for (int i = 0; i < 19; ++i)
            w.bits(1, 3); // 19 codes of length 1
        return w.bytes();
    }();
    const QByteArray lengthSymbol286 = [] {
        BitWriter w;
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixedSymbol('a');
        w.fixedSymbol(286);
        return w.bytes();
    }();
    const QByteArray noFinalBlock = [] {
        BitWriter w;
        storedBlock(w, "abc", false);
        return w.bytes();
    }();

    const std::vector<std::pair<const char *, QByteArray>> rows = {
        {"cut short", cutShort},
        {"block type 3", blockType3},
        {"stored length and its complement differ", badStoredLength},
        {"distance before the start", distanceBeforeStart},
        {"over-subscribed code lengths", oversubscribedCodeLengths},
        {"length symbol 286", lengthSymbol286},
        {"input ends without a last block", noFinalBlock},
        {"empty input", QByteArray()},
    };
    for (const auto &[name, stream] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failureText([&] { inflate(stream); }), "data error");
    }
}
