#pragma once

#include <QSize>
#include <QtGlobal>
#include <vector>

namespace imaging {

class UprightRows;

// Averages decoded rows into a smaller picture as they come, so a picture above the size limit
// never exists at its decoded size: each target pixel is the mean of the source pixels that
// fall on it. The averaged rows go out a few at a time.
class RowShrinker {
public:
    RowShrinker(QSize source, QSize target, UprightRows *out);

    // Row y of the source, as 32-bit BGRA pixels; rows come from the top, in order.
    void add(const uchar *bgra, int y);
    // Puts out every row averaged so far; returns how many target rows the picture has reached.
    int finish();

private:
    void average();
    void putBlock();

    QSize source_;
    QSize target_;
    UprightRows *out_;
    std::vector<int> columnOf_;
    std::vector<quint32> columnWeight_;
    std::vector<quint32> sums_;
    std::vector<quint32> block_;
    int row_ = 0;
    int rows_ = 0;
    int blockFirst_ = 0;
    int blocked_ = 0;
    int reached_ = 0;
};

} // namespace imaging
