#include "ui/Unit1.h"
void TForm1::filMeiFromZip(const QString &) {}
void TForm1::ZIPfilHyouji(int, const QString &, int) {}
