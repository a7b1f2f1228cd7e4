// Moving through the list: commands, the buttons and menu items for first and last, and the keys.
#include "platform/toolkit/TAction.h"
#include "platform/toolkit/TComboBox.h"
#include "platform/toolkit/TListBox.h"
#include "platform/toolkit/TTrackBar.h"
#include "ui/Unit1.h"

namespace {

// Item index of cbxFit for fitting inside the view.
constexpr int fitInside = 4;
constexpr double zoomKeyStep = 0.1;

bool typed(QChar keyChar, char lower, char upper)
{
    return keyChar == QLatin1Char(lower) || keyChar == QLatin1Char(upper);
}

} // namespace

// Previous entry, from the first to the last.
void TForm1::acListMaeExecute()
{
    int index = ListBox1->itemIndex() - 1;
    if (index < 0)
        index = ListBox1->count() - 1;
    ListBox1->setItemIndex(index);
}

// Next entry, from the last to the first.
void TForm1::acListTugiExecute()
{
    int index = ListBox1->itemIndex() + 1;
    if (index > ListBox1->count() - 1)
        index = 0;
    ListBox1->setItemIndex(index);
}

// Slideshow step: the next entry, wrapping round.
void TForm1::acSlideExecute()
{
    acListTugiExecute();
}

// First (0) or last (1) entry.
void TForm1::gazoStEnd(int which)
{
    st.gazoBan = which == 0 ? 0 : ListBox1->count() - 1;
    ListBox1->setItemIndex(st.gazoBan);
}

// Menu: first entry.
void TForm1::pmSaisyoClick()
{
    gazoStEnd(0);
}

// Menu: last entry.
void TForm1::pmSaigoClick()
{
    gazoStEnd(1);
}

// Previous button: left press steps back, right press goes to the first entry.
void TForm1::btnMaeMouseDown(Qt::MouseButton, ShiftState shift)
{
    if (shift.testFlag(ssLeft))
        acListMae->execute();
    else if (shift.testFlag(ssRight))
        gazoStEnd(0);
}

// Next button: left press steps on, right press goes to the last entry.
void TForm1::btnTugiMouseDown(Qt::MouseButton, ShiftState shift)
{
    if (shift.testFlag(ssLeft))
        acListTugi->execute();
    else if (shift.testFlag(ssRight))
        gazoStEnd(1);
}

// Window keys: the letters for the strip, the list and the open dialog, then one navigation key.
void TForm1::FormKeyDown(int key, QChar keyChar)
{
    if (typed(keyChar, 'm', 'M'))
        acThumb->execute();
    if (typed(keyChar, 'v', 'V'))
        acListView->execute();
    if (typed(keyChar, 'f', 'F'))
        acOpenFile->execute();

    switch (key) {
    case Qt::Key_Right:
        acListTugi->execute();
        break;
    case Qt::Key_Left:
        acListMae->execute();
        break;
    case Qt::Key_PageUp:
        gazoStEnd(0);
        break;
    case Qt::Key_PageDown:
        gazoStEnd(1);
        break;
    case Qt::Key_Up:
        tbrBairitu->setValue(tbrBairitu->value() + zoomKeyStep);
        break;
    case Qt::Key_Down:
        tbrBairitu->setValue(tbrBairitu->value() - zoomKeyStep);
        break;
    case Qt::Key_Home:
        cbxFit->setItemIndex(fitInside);
        acSaiz->execute();
        break;
    default:
        break;
    }
}
