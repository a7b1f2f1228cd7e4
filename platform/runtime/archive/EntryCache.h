#pragma once

#include <QByteArray>
#include <list>
#include <optional>
#include <utility>

namespace archives {

// The data of the entries read last, kept within a byte budget so that asking again for an
// entry already passed does not read a solid archive again from its start. The least recently
// used entries go first; an entry larger than a quarter of the budget is never kept.
class EntryCache {
public:
    explicit EntryCache(qint64 budget) : budget_(budget) {}

    // The entry's data if it is kept.
    std::optional<QByteArray> find(int index);
    void keep(int index, const QByteArray &data);
    qint64 heldBytes() const { return held_; }

private:
    qint64 budget_;
    qint64 held_ = 0;
    std::list<std::pair<int, QByteArray>> recentFirst_;
};

} // namespace archives
