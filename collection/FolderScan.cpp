#include "ui/Unit1.h"
void TForm1::MaskSet() {}
QStringList TForm1::MyGetFiles(const QString &, const QString &)
{
    return {};
}
void TForm1::listset(const QString &, const QString &) {}
void TForm1::Foldalistset(const QString &) {}
