// The thumbnail strip: its ten slots, switching it on and off, paging, and clicks on a slot.
#include "platform/toolkit/TImage.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TPanel.h"
#include "thumbnails/ThumbnailPageLoader.h"
#include "ui/Unit1.h"

#include <QBoxLayout>
#include <algorithm>

namespace {
constexpr int SlotSide = 80;
const QString SlotNamePrefix = QStringLiteral("LInam");
} // namespace

// Creates the ten empty slots, left to right in slot order along the strip.
void TForm1::CreateImageControl()
{
    // The panel's row ends in a stretch; the slots go in front of it so they keep to the left.
    auto *row = qobject_cast<QBoxLayout *>(pnlThumb->layout());
    for (int i = 0; i < int(st.thumImages.size()); ++i) {
        auto *slot = new TImage;
        slot->setObjectName(SlotNamePrefix + QString::number(i));
        slot->setFixedSize(SlotSide, SlotSide);
        slot->onClick = [this, slot] { MyImageClick(slot); };
        row->insertWidget(i, slot);
        st.thumImages[size_t(i)] = slot;
    }
}

// Back to the first page, to be loaded when the strip is next switched on; blanks the slots.
void TForm1::thumHajimeSet()
{
    st.thumHajime = 0;
    st.thumDirty = true;
    // The list the page in flight was reading is going away.
    ThumbnailPageLoader::of(*this).cancel();
    for (TImage *slot : st.thumImages) {
        if (slot)
            slot->clearBitmap();
    }
}

// Switches the strip on or off; switching on loads the page only when it is out of date.
void TForm1::acThumbExecute()
{
    if (ListBox1->count() == 0)
        return;
    st.thumVisible = !st.thumVisible;
    if (!st.thumVisible) {
        stbarBottom->hide();
        return;
    }
    stbarBottom->show();
    if (st.thumDirty) {
        ThumDraw(st.thumHajime);
        st.thumDirty = false;
    }
}

// Pages back by zobun entries, stopping at the first entry; always reloads.
void TForm1::ThumMae(int zobun)
{
    if (ListBox1->count() == 0)
        return;
    st.thumHajime = std::max(0, st.thumHajime - zobun);
    ThumDraw(st.thumHajime);
}

// Pages forward by zobun entries, stopping at the last entry; always reloads.
void TForm1::ThumTugi(int zobun)
{
    const int count = ListBox1->count();
    if (count == 0)
        return;
    st.thumHajime = std::min(count - 1, st.thumHajime + zobun);
    ThumDraw(st.thumHajime);
}

// Starts loading the page whose slot 0 shows list index ist, and returns at once.
void TForm1::ThumDraw(int ist)
{
    ThumbnailPageLoader::of(*this).startPage(ist);
}

// Selects the entry a slot stands for on the current page, if there is one.
void TForm1::MyImageClick(QObject *sender)
{
    if (!qobject_cast<TImage *>(sender))
        return;
    bool isNumber = false;
    const int slot = sender->objectName().mid(SlotNamePrefix.size(), 1).toInt(&isNumber);
    if (!isNumber)
        return;
    const int target = slot + st.thumHajime;
    if (target >= 0 && target <= ListBox1->count() - 1)
        ListBox1->setItemIndex(target);
}
