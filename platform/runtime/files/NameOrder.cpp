#include "NameOrder.h"

#include <QChar>

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int sign(qsizetype difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// A name's characters and digit runs, one at a time; a lone surrogate (a byte that was no UTF-8,
// see FileNames) is a character of its own.
class Tokens {
public:
    explicit Tokens(QStringView text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    bool atDigit() const { return isDigit(text_[at_].unicode()); }

    QStringView takeDigits()
    {
        const qsizetype begin = at_;
        while (!atEnd() && atDigit())
            ++at_;
        return text_.sliced(begin, at_ - begin);
    }

    char32_t takeCodePoint()
    {
        const QChar first = text_[at_++];
        if (first.isHighSurrogate() && !atEnd() && text_[at_].isLowSurrogate())
            return QChar::surrogateToUcs4(first, text_[at_++]);
        return first.unicode();
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// Digit runs by value: without their leading zeros, the longer run is the larger number.
int compareValues(QStringView a, QStringView b)
{
    auto significant = [](QStringView run) {
        qsizetype zeros = 0;
        while (zeros + 1 < run.size() && run[zeros] == u'0')
            ++zeros;
        return run.sliced(zeros);
    };
    const QStringView x = significant(a), y = significant(b);
    if (x.size() != y.size())
        return sign(x.size() - y.size());
    return sign(x.compare(y));
}

// One path component. What tells apart names that are equal by the rules (letter case, leading
// zeros) is their first such difference, and it counts only when nothing else does.
int compareComponent(QStringView a, QStringView b)
{
    Tokens x(a), y(b);
    int tie = 0;
    while (!x.atEnd() && !y.atEnd()) {
        if (x.atDigit() && y.atDigit()) {
            const QStringView runA = x.takeDigits(), runB = y.takeDigits();
            if (const int byValue = compareValues(runA, runB))
                return byValue;
            if (tie == 0)
                tie = sign(runA.size() - runB.size());
            continue;
        }
        const char32_t rawA = x.takeCodePoint(), rawB = y.takeCodePoint();
        const char32_t foldedA = QChar::toCaseFolded(rawA), foldedB = QChar::toCaseFolded(rawB);
        if (foldedA != foldedB)
            return foldedA < foldedB ? -1 : 1;
        if (tie == 0 && rawA != rawB)
            tie = rawA < rawB ? -1 : 1;
    }
    if (x.atEnd() != y.atEnd())
        return x.atEnd() ? -1 : 1;
    return tie;
}

} // namespace

int NameOrder::compare(QStringView a, QStringView b)
{
    qsizetype atA = 0, atB = 0;
    while (atA <= a.size() && atB <= b.size()) {
        qsizetype endA = a.indexOf(u'/', atA), endB = b.indexOf(u'/', atB);
        if (endA < 0)
            endA = a.size();
        if (endB < 0)
            endB = b.size();
        if (const int byComponent =
                compareComponent(a.sliced(atA, endA - atA), b.sliced(atB, endB - atB)))
            return byComponent;
        atA = endA + 1;
        atB = endB + 1;
    }
    // A path that ends where the other goes on (a folder before what it holds) comes first.
    return sign((atA <= a.size() ? 1 : 0) - (atB <= b.size() ? 1 : 0));
}
