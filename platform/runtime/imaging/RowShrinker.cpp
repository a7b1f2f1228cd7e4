#include "RowShrinker.h"

#include "UprightRows.h"

#include <algorithm>

namespace imaging {
namespace {

constexpr int Batch = 32;

} // namespace

RowShrinker::RowShrinker(QSize source, QSize target, UprightRows *out)
    : source_(source), target_(target), out_(out), columnOf_(size_t(source.width())),
      columnWeight_(size_t(target.width())), sums_(size_t(target.width()) * 3),
      block_(size_t(target.width()) * Batch)
{
    for (int x = 0; x < source.width(); ++x) {
        columnOf_[size_t(x)] = int(qint64(x) * target.width() / source.width());
        ++columnWeight_[size_t(columnOf_[size_t(x)])];
    }
}

void RowShrinker::add(const uchar *bgra, int y)
{
    const int row = int(qint64(y) * target_.height() / source_.height());
    if (row != row_)
        average();
    row_ = row;
    ++rows_;
    for (int x = 0; x < source_.width(); ++x) {
        quint32 *sum = &sums_[size_t(columnOf_[size_t(x)]) * 3];
        sum[0] += bgra[4 * x];
        sum[1] += bgra[4 * x + 1];
        sum[2] += bgra[4 * x + 2];
    }
}

int RowShrinker::finish()
{
    average();
    putBlock();
    return reached_;
}

void RowShrinker::average()
{
    if (rows_ == 0)
        return;
    if (blocked_ == Batch || (blocked_ > 0 && row_ != blockFirst_ + blocked_))
        putBlock();
    if (blocked_ == 0)
        blockFirst_ = row_;
    quint32 *line = &block_[size_t(blocked_++) * size_t(target_.width())];
    for (int x = 0; x < target_.width(); ++x) {
        const quint32 count = columnWeight_[size_t(x)] * quint32(rows_);
        const quint32 *sum = &sums_[size_t(x) * 3];
        line[x] = 0xFF000000u | (sum[2] / count) << 16 | (sum[1] / count) << 8 | sum[0] / count;
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rows_ = 0;
}

void RowShrinker::putBlock()
{
    if (blocked_ == 0)
        return;
    out_->put(reinterpret_cast<const uchar *>(block_.data()), qsizetype(target_.width()) * 4,
              blockFirst_, blocked_);
    reached_ = blockFirst_ + blocked_;
    blocked_ = 0;
}

} // namespace imaging
