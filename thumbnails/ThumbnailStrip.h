#pragma once

#include "thumbnails/ThumbnailPageLoader.h"

#include <array>

class Collection;
class CursorService;
class PictureSlot;
class QWidget;

// The thumbnail strip under the view: its ten slots, the entry its first slot shows, whether it
// is switched on and whether its page is out of date, and the loader that fills the slots. It
// reads the entries and what is open from the collection; a click on a slot makes that entry
// current.
class ThumbnailStrip : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotCount = ThumbnailPageLoader::SlotCount;

    // `bar` is the band holding the strip and the seek bar, shown with the strip; the slots are
    // laid out in `slotRow`, in front of the stretch that ends its row.
    ThumbnailStrip(QWidget &bar, QWidget &slotRow, Collection &collection, CursorService &cursor);

    // Makes the ten empty slots, left to right in slot order.
    void createSlots();
    // Back to the first page, to be loaded when the strip is next switched on; blanks the slots.
    void backToFirstPage();
    // Switches the strip on or off; switching on loads the page only when it is out of date.
    void toggle();
    // Hides the strip, to be switched on afresh.
    void hide();
    // A new listing: the first page, loaded when the strip is next switched on.
    void markStale();
    // Switched off and out of date at the page starting at first, the bar left as it is: the
    // state an open leaves, at any page.
    void reopenAt(int first);
    // Pages back or on by a number of entries, stopping at the first or last entry.
    void pageBack(int by);
    void pageForward(int by);
    // Starts loading the page whose first slot shows entry `first`, and returns at once.
    void loadPage(int first);
    // Makes the entry a slot stands for on the current page current, if there is one.
    void slotClicked(int slot);
    // Frames the slot of the current entry when it is on the page, and no other.
    void markCurrent();

    int pageStart() const { return pageStart_; }
    bool isShown() const { return shown_; }
    bool isStale() const { return stale_; }
    PictureSlot *slot(int index) const { return slots_[size_t(index)]; }
    ThumbnailPageLoader &loader() { return loader_; }

private:
    QWidget &bar_;
    QWidget &slotRow_;
    Collection &collection_;
    std::array<PictureSlot *, SlotCount> slots_{};
    int pageStart_ = 0;
    bool shown_ = false;
    bool stale_ = false;
    ThumbnailPageLoader loader_;
};
