#pragma once

#include <QtGlobal>
#include <sys/resource.h>

// What both archive walks share: the entry size they accept and how they tell their memory.

// Larger than any entry of the benchmark's book: every entry is read.
inline constexpr qint64 EntryLimit = qint64(1) << 30;

// The process's peak resident memory so far, in kilobytes.
inline long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
