#pragma once

#include "CmykRows.h"
#include "JpegRows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <optional>
#include <thread>

namespace imaging {

// The rows of a large JPEG decoded in parts at once, on a thread each, below the rows its own
// decompressor decodes: a part skips the rows above it, which costs libjpeg their entropy
// decoding alone, and decodes its own into the bitmap through a decompressor of its own over
// the same bytes. Pictures whose rows come from a file read whole first (progressive and
// arithmetic coding) are decoded in one piece.
class JpegParts {
public:
    JpegParts() = default;
    // Stops the parts and waits for them.
    ~JpegParts();
    JpegParts(const JpegParts &) = delete;
    JpegParts &operator=(const JpegParts &) = delete;

    // Starts the parts below the rows that `info`, started and about to read its first row,
    // decodes itself into `out`, where the picture is large enough to be worth it; returns the
    // row its own rows end on. The parts decode with `info`'s settings, a four-colour picture's
    // inks through `inkProfile` as CmykRows takes it. `bytes` and `out` outlive the parts.
    int start(jpeg_decompress_struct *info, QByteArrayView bytes, const QByteArray &inkProfile,
              UprightRows *out);

    struct Outcome {
        // The row the picture's decode reached.
        int reached;
        // The errors of the first part that failed, if any.
        const JpegErrors *failed = nullptr;
    };
    // Waits for the parts, given the row the rows above them reached and whether they were
    // decoded whole; taken in order, a part below one whose data ended counts for nothing, as
    // the decode in one piece would never have reached it. Where the rows above were not
    // decoded whole, the parts are stopped and count for nothing.
    Outcome finish(int reached, bool decodedWhole);

private:
    struct Part {
        int first = 0;
        int end = 0;
        int reached = 0;
        bool failed = false;
        JpegErrors errors{};
        std::vector<uchar> strip;
        std::optional<CmykRows> inks;
        std::thread thread;
    };

    void decode(Part *part) const;
    void decompress(jpeg_decompress_struct *info, Part *part) const;
    void stop();

    QByteArrayView bytes_;
    unsigned int scaleNum_ = 1;
    unsigned int scaleDenom_ = 1;
    J_COLOR_SPACE colourSpace_ = JCS_UNKNOWN;
    bool invertedInks_ = false;
    QByteArray inkProfile_;
    UprightRows *out_ = nullptr;
    std::atomic<bool> stopped_ = false;
    std::deque<Part> parts_;
};

} // namespace imaging
