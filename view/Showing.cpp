#include "ui/Unit1.h"
void TForm1::ListBox1Change() {}
void TForm1::gazoHyoj(const QString &) {}
void TForm1::lbxChangeDraw(int) {}
void TForm1::ListBox1KeyDown(int &key)
{
    key = 0;
}
