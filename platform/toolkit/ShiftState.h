#pragma once

#include <QFlags>
#include <Qt>

// What was held when an input event happened: keyboard modifiers, mouse buttons, and whether
// the press was the second of a double click. Controls report this with their events so that
// handlers can test buttons and modifiers the same way.
enum ShiftFlag : unsigned {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(ShiftState, ShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)

inline ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                               bool doubleClick = false)
{
    ShiftState state;
    state.setFlag(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ssAlt, modifiers.testFlag(Qt::AltModifier));
    state.setFlag(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ssLeft, buttons.testFlag(Qt::LeftButton));
    state.setFlag(ssRight, buttons.testFlag(Qt::RightButton));
    state.setFlag(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    state.setFlag(ssDouble, doubleClick);
    return state;
}
