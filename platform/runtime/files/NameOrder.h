#pragma once

#include <QStringView>

// The order in which a reader expects the pages of a book: paths compared component by
// component (so a folder's entries stay together), runs of ASCII digits by their value ("2"
// before "10"; "007" equals "7", the shorter run first when nothing else differs), every other
// character by its code point with letter case folded. Names that differ only in case or in
// leading zeros still compare unequal, so the order never depends on the order names came in.
namespace NameOrder {

// Negative, zero or positive as a sorts before, with or after b.
int compare(QStringView a, QStringView b);

inline bool less(QStringView a, QStringView b)
{
    return compare(a, b) < 0;
}

} // namespace NameOrder
