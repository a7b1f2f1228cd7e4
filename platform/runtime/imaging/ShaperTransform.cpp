#include "ShaperTransform.h"

#include <QColorTransform>
#include <QRgbaFloat32>
#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace imaging {
namespace {

constexpr float LastStep = ShaperTransform::LinearSteps - 1;

float srgbFromLinear(float linear)
{
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

// sRGB's curve by steps of linear light, shared by every transform. A few bytes beyond the end:
// the vector path reads four bytes from each step's place.
const std::uint8_t *srgbSteps()
{
    static const auto steps = [] {
        std::array<std::uint8_t, ShaperTransform::LinearSteps + 4> table{};
        for (int i = 0; i < ShaperTransform::LinearSteps; ++i)
            table[i] = std::uint8_t(std::lround(255 * srgbFromLinear(i / LastStep)));
        return table;
    }();
    return steps.data();
}

QRgbaFloat32 channelOnly(int channel, float value)
{
    QRgbaFloat32 colour{0, 0, 0, 1};
    (channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b) = value;
    return colour;
}

int stepOf(float linear)
{
    return int(std::clamp(linear * LastStep, 0.0f, LastStep) + 0.5f);
}

void convertScalar(const std::array<std::array<float, 256>, 3> &toLinear,
                   const std::array<float, 9> &m, const std::uint8_t *toSrgb, std::uint32_t *row,
                   int width)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = row[x];
        const float r = toLinear[0][(pixel >> 16) & 0xFF];
        const float g = toLinear[1][(pixel >> 8) & 0xFF];
        const float b = toLinear[2][pixel & 0xFF];
        const std::uint32_t red = toSrgb[stepOf(m[0] * r + m[1] * g + m[2] * b)];
        const std::uint32_t green = toSrgb[stepOf(m[3] * r + m[4] * g + m[5] * b)];
        const std::uint32_t blue = toSrgb[stepOf(m[6] * r + m[7] * g + m[8] * b)];
        row[x] = (pixel & 0xFF000000u) | red << 16 | green << 8 | blue;
    }
}

#if defined(__x86_64__)
// Eight pixels a step; returns how many pixels of the row it left to the scalar loop.
__attribute__((target("avx2,fma"))) int
convertAvx2(const std::array<std::array<float, 256>, 3> &toLinear, const std::array<float, 9> &m,
            const std::uint8_t *toSrgb, std::uint32_t *row, int width)
{
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    const __m256 zero = _mm256_setzero_ps();
    const __m256 lastStep = _mm256_set1_ps(LastStep);
    const int *steps = reinterpret_cast<const int *>(toSrgb);
    __m256 c[9];
    for (int i = 0; i < 9; ++i)
        c[i] = _mm256_set1_ps(m[i] * LastStep);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + x));
        const __m256 r = _mm256_i32gather_ps(
            toLinear[0].data(), _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byte), 4);
        const __m256 g = _mm256_i32gather_ps(
            toLinear[1].data(), _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte), 4);
        const __m256 b = _mm256_i32gather_ps(toLinear[2].data(), _mm256_and_si256(pixels, byte), 4);
        __m256i converted = _mm256_and_si256(pixels, alpha);
        for (int channel = 0; channel < 3; ++channel) {
            const __m256 *row3 = c + 3 * channel;
            const __m256 linear =
                _mm256_fmadd_ps(row3[0], r, _mm256_fmadd_ps(row3[1], g, _mm256_mul_ps(row3[2], b)));
            const __m256i step =
                _mm256_cvtps_epi32(_mm256_min_ps(_mm256_max_ps(linear, zero), lastStep));
            const __m256i value = _mm256_and_si256(_mm256_i32gather_epi32(steps, step, 1), byte);
            converted = _mm256_or_si256(converted, _mm256_slli_epi32(value, 16 - 8 * channel));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(row + x), converted);
    }
    return width - x;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

} // namespace

std::optional<ShaperTransform> ShaperTransform::toSrgb(const QColorSpace &space)
{
    if (!space.isValid())
        return std::nullopt;
    // Qt's float transform to linear sRGB leaves values beyond [0, 1] as they are, so a column of
    // the matrix is where a pure primary lands, and a curve the length of a ramp's image along it.
    const QColorTransform toLinear = space.transformationToColorSpace(QColorSpace::SRgbLinear);
    ShaperTransform transform;
    std::array<float, 3> columnLength{};
    for (int channel = 0; channel < 3; ++channel) {
        const QRgbaFloat32 primary = toLinear.map(channelOnly(channel, 1));
        transform.matrix_[channel] = primary.r;
        transform.matrix_[3 + channel] = primary.g;
        transform.matrix_[6 + channel] = primary.b;
        columnLength[channel] =
            primary.r * primary.r + primary.g * primary.g + primary.b * primary.b;
        if (!(columnLength[channel] > 1e-6f))
            return std::nullopt;
    }
    for (int channel = 0; channel < 3; ++channel) {
        const float *column = &transform.matrix_[channel];
        for (int value = 0; value < 256; ++value) {
            const QRgbaFloat32 image = toLinear.map(channelOnly(channel, value / 255.0f));
            transform.toLinear_[channel][value] =
                (image.r * column[0] + image.g * column[3] + image.b * column[6]) /
                columnLength[channel];
        }
    }
    if (!transform.matchesQt(space))
        return std::nullopt;
    return transform;
}

// Within a level of Qt's own result on a lattice of 4096 colours, the corners and the greys
// included: otherwise the space is not of the shape this transform assumes.
bool ShaperTransform::matchesQt(const QColorSpace &space) const
{
    const QColorTransform qt = space.transformationToColorSpace(QColorSpace::SRgb);
    constexpr int Points = 16;
    QImage lattice(Points * Points, Points, QImage::Format_RGB32);
    for (int r = 0; r < Points; ++r)
        for (int g = 0; g < Points; ++g)
            for (int b = 0; b < Points; ++b)
                lattice.setPixel(r * Points + g, b, qRgb(r * 17, g * 17, b * 17));
    QImage mine = lattice.copy();
    convertRows(mine.bits(), mine.bytesPerLine(), mine.width(), mine.height());
    for (int y = 0; y < lattice.height(); ++y)
        for (int x = 0; x < lattice.width(); ++x) {
            const QRgb expected = qt.map(lattice.pixel(x, y));
            const QRgb got = mine.pixel(x, y);
            if (std::abs(qRed(expected) - qRed(got)) > 1 ||
                std::abs(qGreen(expected) - qGreen(got)) > 1 ||
                std::abs(qBlue(expected) - qBlue(got)) > 1)
                return false;
        }
    return true;
}

bool ShaperTransform::converts(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

void ShaperTransform::convertRows(uchar *pixels, qsizetype bytesPerLine, int width, int rows) const
{
    for (int y = 0; y < rows; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(pixels + y * bytesPerLine);
        int done = 0;
#if defined(__x86_64__)
        if (hasAvx2())
            done = width - convertAvx2(toLinear_, matrix_, srgbSteps(), row, width);
#endif
        convertScalar(toLinear_, matrix_, srgbSteps(), row + done, width - done);
    }
}

} // namespace imaging
