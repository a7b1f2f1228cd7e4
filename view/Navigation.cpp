// Moving through the collection: back and on, wrapping round, and the first and last entries.
#include "collection/Collection.h"
#include "view/PictureView.h"

// Previous entry, from the first to the last; with spreads, the previous spread.
void PictureView::previous()
{
    if (spreads_.on)
        return collection_.setCurrentIndex(
            previousSpreadStart(collection_.currentIndex(), collection_.count(), spreads_,
                                [this](int page) { return widePages_.contains(page); }));
    int index = collection_.currentIndex() - 1;
    if (index < 0)
        index = collection_.count() - 1;
    collection_.setCurrentIndex(index);
}

// Next entry, from the last to the first; with spreads, the next spread.
void PictureView::next()
{
    if (spreads_.on)
        return collection_.setCurrentIndex(
            nextSpreadStart(collection_.currentIndex(), collection_.count(), spreads_,
                            [this](int page) { return widePages_.contains(page); }));
    int index = collection_.currentIndex() + 1;
    if (index > collection_.count() - 1)
        index = 0;
    collection_.setCurrentIndex(index);
}

void PictureView::goToFirst()
{
    collection_.setShownIndex(0);
    collection_.setCurrentIndex(collection_.shownIndex());
}

void PictureView::goToLast()
{
    collection_.setShownIndex(collection_.count() - 1);
    collection_.setCurrentIndex(collection_.shownIndex());
}

// Previous button: left press steps back, right press goes to the first entry.
void PictureView::previousButtonPressed(Qt::MouseButtons buttons)
{
    if (buttons.testFlag(Qt::LeftButton))
        previous();
    else if (buttons.testFlag(Qt::RightButton))
        goToFirst();
}

// Next button: left press steps on, right press goes to the last entry.
void PictureView::nextButtonPressed(Qt::MouseButtons buttons)
{
    if (buttons.testFlag(Qt::LeftButton))
        next();
    else if (buttons.testFlag(Qt::RightButton))
        goToLast();
}
