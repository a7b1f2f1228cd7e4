// The thumbnail strip: its ten slots, switching it on and off, paging, and clicks on a slot.
#include "thumbnails/ThumbnailStrip.h"

#include "platform/toolkit/TImage.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"

#include <QBoxLayout>
#include <algorithm>

namespace {
constexpr int SlotSide = 80;
const QString SlotNamePrefix = QStringLiteral("LInam");
} // namespace

ThumbnailStrip::ThumbnailStrip(const Controls &controls, const Collection &collection,
                               CursorService &cursor)
    : c_(controls), loader_(controls.list, slots_, collection, cursor)
{}

void ThumbnailStrip::createSlots()
{
    // The panel's row ends in a stretch; the slots go in front of it so they keep to the left.
    auto *row = qobject_cast<QBoxLayout *>(c_.slotRow.layout());
    for (int i = 0; i < SlotCount; ++i) {
        auto *slot = new TImage;
        slot->setObjectName(SlotNamePrefix + QString::number(i));
        slot->setFixedSize(SlotSide, SlotSide);
        slot->onClick = [this, slot] { slotClicked(slot); };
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
    for (TImage *slot : slots_) {
        if (slot)
            slot->clearBitmap();
    }
}

void ThumbnailStrip::toggle()
{
    if (c_.list.count() == 0)
        return;
    shown_ = !shown_;
    if (!shown_) {
        c_.bar.hide();
        return;
    }
    c_.bar.show();
    if (stale_) {
        loadPage(pageStart_);
        stale_ = false;
    }
}

void ThumbnailStrip::hide()
{
    c_.bar.hide();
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
    if (c_.list.count() == 0)
        return;
    pageStart_ = std::max(0, pageStart_ - by);
    loadPage(pageStart_);
}

void ThumbnailStrip::pageForward(int by)
{
    const int count = c_.list.count();
    if (count == 0)
        return;
    pageStart_ = std::min(count - 1, pageStart_ + by);
    loadPage(pageStart_);
}

void ThumbnailStrip::loadPage(int first)
{
    loader_.startPage(first);
}

void ThumbnailStrip::slotClicked(QObject *sender)
{
    if (!qobject_cast<TImage *>(sender))
        return;
    bool isNumber = false;
    const int slot = sender->objectName().mid(SlotNamePrefix.size(), 1).toInt(&isNumber);
    if (!isNumber)
        return;
    const int target = slot + pageStart_;
    if (target >= 0 && target <= c_.list.count() - 1)
        c_.list.setItemIndex(target);
}
