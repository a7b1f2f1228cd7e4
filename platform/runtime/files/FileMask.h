#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// A file-name mask in which "*" stands for any run of characters and every other character for
// itself, ASCII letters matching either case. Names are matched as UTF-8 bytes, which gives the
// same answer as matching characters because a whole character can only match at a character
// boundary.
class FileMask {
public:
    explicit FileMask(const QString &mask);

    bool matches(std::string_view name) const;

private:
    // The mask split at its stars, folded to lower case; there is one more piece than stars.
    std::vector<std::string> pieces;
};

// The masks of one search: a ";"-separated list, empty pieces kept. A name is accepted when any
// mask matches it.
class FileMaskList {
public:
    explicit FileMaskList(const QString &masks);

    bool accepts(std::string_view name) const;

private:
    std::vector<FileMask> masks;
};
