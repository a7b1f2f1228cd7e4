// The thumbnail strip: its ten slots, switching it on and off, paging, and clicks on a slot.
#include "thumbnails/ThumbnailStrip.h"

#include "collection/Collection.h"
#include "platform/toolkit/EventDispatch.h"
#include "widgets/PictureSlot.h"

#include <QBoxLayout>
#include <algorithm>

namespace {
constexpr int SlotSide = 80;
const QString SlotNamePrefix = QStringLiteral("LInam");
} // namespace

ThumbnailStrip::ThumbnailStrip(QWidget &bar, QWidget &slotRow, Collection &collection,
                               CursorService &cursor)
    : bar_(bar), slotRow_(slotRow), collection_(collection), loader_(slots_, collection, cursor)
{}

void ThumbnailStrip::createSlots()
{
    // The row ends in a stretch; the slots go in front of it so they keep to the left.
    auto *row = qobject_cast<QBoxLayout *>(slotRow_.layout());
    for (int i = 0; i < SlotCount; ++i) {
        auto *slot = new PictureSlot;
        slot->setObjectName(SlotNamePrefix + QString::number(i));
        slot->setFixedSize(SlotSide, SlotSide);
        connect(slot, &PictureSlot::clicked, this,
                EventDispatch::guarded([this, i] { slotClicked(i); }));
        row->insertWidget(i, slot);
        slots_[size_t(i)] = slot;
    }
}

void ThumbnailStrip::backToFirstPage()
{
    pageStart_ = 0;
    stale_ = true;
    // The list the page in flight was reading is going away.
    loader_.cancel();
    for (PictureSlot *slot : slots_) {
        if (slot)
            slot->clearBitmap();
    }
    markCurrent();
}

void ThumbnailStrip::toggle()
{
    if (collection_.count() == 0)
        return;
    shown_ = !shown_;
    if (!shown_) {
        bar_.hide();
        return;
    }
    bar_.show();
    if (stale_) {
        loadPage(pageStart_);
        stale_ = false;
    }
}

void ThumbnailStrip::hide()
{
    bar_.hide();
    shown_ = false;
}

void ThumbnailStrip::markStale()
{
    pageStart_ = 0;
    stale_ = true;
}

void ThumbnailStrip::reopenAt(int first)
{
    shown_ = false;
    stale_ = true;
    pageStart_ = first;
}

// Paging always reloads, even when the page start stays where it was.
void ThumbnailStrip::pageBack(int by)
{
    if (collection_.count() == 0)
        return;
    pageStart_ = std::max(0, pageStart_ - by);
    loadPage(pageStart_);
}

void ThumbnailStrip::pageForward(int by)
{
    const int count = collection_.count();
    if (count == 0)
        return;
    pageStart_ = std::min(count - 1, pageStart_ + by);
    loadPage(pageStart_);
}

void ThumbnailStrip::loadPage(int first)
{
    loader_.startPage(first);
    markCurrent();
}

void ThumbnailStrip::markCurrent()
{
    const int current = collection_.currentIndex();
    for (int i = 0; i < SlotCount; ++i) {
        if (PictureSlot *slot = slots_[size_t(i)])
            slot->setMarked(current >= 0 && current == pageStart_ + i);
    }
}

void ThumbnailStrip::slotClicked(int slot)
{
    const int target = slot + pageStart_;
    if (target >= 0 && target <= collection_.count() - 1)
        collection_.setCurrentIndex(target);
}
