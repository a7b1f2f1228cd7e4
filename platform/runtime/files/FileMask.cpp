#include "FileMask.h"

#include <QStringList>

namespace {

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool equalFolded(std::string_view text, std::string_view foldedPiece)
{
    if (text.size() != foldedPiece.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (foldAscii(text[i]) != foldedPiece[i])
            return false;
    }
    return true;
}

size_t findFolded(std::string_view text, std::string_view foldedPiece)
{
    if (foldedPiece.size() > text.size())
        return std::string_view::npos;
    for (size_t at = 0; at + foldedPiece.size() <= text.size(); ++at) {
        if (equalFolded(text.substr(at, foldedPiece.size()), foldedPiece))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

FileMask::FileMask(const QString &mask)
{
    const QByteArray bytes = mask.toUtf8();
    std::string piece;
    for (char c : bytes) {
        if (c == '*') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(foldAscii(c));
        }
    }
    pieces.push_back(piece);
}

// With stars only, the first piece must open the name and the last must close it; the pieces
// between may each take their leftmost place, since a later place never leaves more room.
bool FileMask::matches(std::string_view name) const
{
    if (pieces.size() == 1)
        return equalFolded(name, pieces.front());
    const std::string &head = pieces.front();
    const std::string &tail = pieces.back();
    if (head.size() + tail.size() > name.size())
        return false;
    if (!equalFolded(name.substr(0, head.size()), head) ||
        !equalFolded(name.substr(name.size() - tail.size()), tail))
        return false;
    std::string_view middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t at = findFolded(middle, pieces[i]);
        if (at == std::string_view::npos)
            return false;
        middle.remove_prefix(at + pieces[i].size());
    }
    return true;
}

FileMaskList::FileMaskList(const QString &masksText)
{
    for (const QString &mask : masksText.split(u';'))
        masks.emplace_back(mask);
}

bool FileMaskList::accepts(std::string_view name) const
{
    for (const FileMask &mask : masks) {
        if (mask.matches(name))
            return true;
    }
    return false;
}
