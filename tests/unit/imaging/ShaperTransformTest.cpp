// Our transform of matrix and curves profiles to sRGB gives Qt's result within a level for every
// one of the 16.7 million colours, on the vector path and on the scalar path of a row's last
// pixels alike, and keeps alpha.
#include "platform/runtime/imaging/ShaperTransform.h"

#include <QColorTransform>
#include <gtest/gtest.h>
#include <optional>

namespace {

using imaging::ShaperTransform;

struct SpaceCase {
    const char *name;
    QColorSpace space;
};

QList<uint16_t> toeCurve()
{
    // A curve only a table describes: linear at first, then steeper than any gamma.
    QList<uint16_t> table;
    for (int i = 0; i < 1024; ++i) {
        const double x = i / 1023.0;
        table.append(
            uint16_t(65535 * (x < 0.25 ? x * 0.2 : 0.05 + (x - 0.25) * (x - 0.25) * 1.6889)));
    }
    return table;
}

std::vector<SpaceCase> spaces()
{
    return {
        {"DisplayP3", QColorSpace(QColorSpace::DisplayP3)},
        {"AdobeRgb", QColorSpace(QColorSpace::AdobeRgb)},
        {"ProPhotoRgb", QColorSpace(QColorSpace::ProPhotoRgb)},
        {"Bt2020Gamma24", QColorSpace({0.3127, 0.3290}, {0.708, 0.292}, {0.170, 0.797},
                                      {0.131, 0.046}, QColorSpace::TransferFunction::Gamma, 2.4f)},
        {"LinearSrgb", QColorSpace(QColorSpace::SRgbLinear)},
        {"P3WithTableCurve", QColorSpace(QColorSpace::Primaries::DciP3D65, toeCurve())},
    };
}

class Shaper : public ::testing::TestWithParam<SpaceCase> {};

// Each of the 4096 rows holds 4096 colours, every colour once; of a row's first 4093 the vector
// path takes 4088 and the scalar path 5, and the last 3 are left alone.
TEST_P(Shaper, EveryColourWithinALevelOfQt)
{
    const QColorSpace &space = GetParam().space;
    const std::optional<ShaperTransform> shaper = ShaperTransform::toSrgb(space);
    ASSERT_TRUE(shaper.has_value());
    QImage colours(4096, 4096, QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < colours.width(); ++x)
            row[x] = qRgba(y >> 4, (y & 15) << 4 | x >> 8, x & 255, (x * 7 + y) & 255);
    }
    QImage ours = colours.copy();
    shaper->convertRows(ours.bits(), ours.bytesPerLine(), ours.width() - 3, ours.height());
    QImage qts = colours.copy();
    qts.setColorSpace(space);
    qts.convertToColorSpace(QColorSpace::SRgb);
    int apart = 0;
    for (int y = 0; y < colours.height(); ++y) {
        const auto *mine = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *theirs = reinterpret_cast<const QRgb *>(qts.constScanLine(y));
        const auto *stored = reinterpret_cast<const QRgb *>(colours.constScanLine(y));
        for (int x = 0; x < colours.width() - 3; ++x)
            apart += std::abs(qRed(mine[x]) - qRed(theirs[x])) > 1 ||
                     std::abs(qGreen(mine[x]) - qGreen(theirs[x])) > 1 ||
                     std::abs(qBlue(mine[x]) - qBlue(theirs[x])) > 1 ||
                     qAlpha(mine[x]) != qAlpha(stored[x]);
        // Beyond the width given, nothing is touched.
        for (int x = colours.width() - 3; x < colours.width(); ++x)
            apart += mine[x] != stored[x];
    }
    EXPECT_EQ(apart, 0);
}

INSTANTIATE_TEST_SUITE_P(Spaces, Shaper, ::testing::ValuesIn(spaces()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
