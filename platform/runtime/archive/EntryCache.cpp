#include "EntryCache.h"

#include <algorithm>

namespace archives {

std::optional<QByteArray> EntryCache::find(int index)
{
    const auto found = std::find_if(recentFirst_.begin(), recentFirst_.end(),
                                    [index](const auto &kept) { return kept.first == index; });
    if (found == recentFirst_.end())
        return std::nullopt;
    recentFirst_.splice(recentFirst_.begin(), recentFirst_, found);
    return found->second;
}

void EntryCache::keep(int index, const QByteArray &data)
{
    if (data.size() > budget_ / 4 || find(index))
        return;
    recentFirst_.emplace_front(index, data);
    held_ += data.size();
    while (held_ > budget_) {
        held_ -= recentFirst_.back().second.size();
        recentFirst_.pop_back();
    }
}

} // namespace archives
