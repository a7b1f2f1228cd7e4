#pragma once

#include "platform/toolkit/TListBox.h"

// Holds a list inside one batch update for a scope, so that a scan that fails half-way still
// leaves the list drawing and firing its change event again.
class ListBatch {
public:
    explicit ListBatch(TListBox &list) : list_(list) { list_.beginUpdate(); }
    ~ListBatch() { list_.endUpdate(); }
    ListBatch(const ListBatch &) = delete;
    ListBatch &operator=(const ListBatch &) = delete;

private:
    TListBox &list_;
};
