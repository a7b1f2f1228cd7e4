// Moving through the list: back and on, wrapping round, and the first and last entries.
#include "collection/Collection.h"
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TListBox.h"
#include "view/PictureView.h"

// Previous entry, from the first to the last.
void PictureView::previous()
{
    int index = c_.list.itemIndex() - 1;
    if (index < 0)
        index = c_.list.count() - 1;
    c_.list.setItemIndex(index);
}

// Next entry, from the last to the first.
void PictureView::next()
{
    int index = c_.list.itemIndex() + 1;
    if (index > c_.list.count() - 1)
        index = 0;
    c_.list.setItemIndex(index);
}

// First (0) or last (1) entry.
void PictureView::goToEnd(int which)
{
    collection_.setShownIndex(which == 0 ? 0 : c_.list.count() - 1);
    c_.list.setItemIndex(collection_.shownIndex());
}

// Previous button: left press steps back, right press goes to the first entry.
void PictureView::previousButtonPressed(ShiftState shift)
{
    if (shift.testFlag(ssLeft))
        c_.previous.execute();
    else if (shift.testFlag(ssRight))
        goToEnd(0);
}

// Next button: left press steps on, right press goes to the last entry.
void PictureView::nextButtonPressed(ShiftState shift)
{
    if (shift.testFlag(ssLeft))
        c_.next.execute();
    else if (shift.testFlag(ssRight))
        goToEnd(1);
}
