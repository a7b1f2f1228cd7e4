#include "ui/Unit1.h"
QString TForm1::settingsPath() const
{
    return {};
}
void TForm1::iniYomu() {}
void TForm1::iniKaku() {}
void TForm1::iniFormSet(int, int, int, int) {}
bool TForm1::FormCloseQuery()
{
    return true;
}
