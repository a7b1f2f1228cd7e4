#pragma once

#include "collection/Collection.h"

// Holds the list inside one batch for a scope, so that a scan that fails half-way still leaves
// the list published and announcing changes again; at its end the list shows the current row.
class Collection::Listing {
public:
    explicit Listing(Collection &collection) : collection_(collection)
    {
        collection_.entries_.beginBatch();
    }
    ~Listing()
    {
        collection_.entries_.endBatch();
        if (!collection_.isListing())
            emit collection_.highlightChanged(collection_.current_);
    }
    Listing(const Listing &) = delete;
    Listing &operator=(const Listing &) = delete;

private:
    Collection &collection_;
};
