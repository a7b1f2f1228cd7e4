#pragma once

#include <QDialog>

class TImageViewer;
class TLabel;
class TMemo;

// The About window: the program's picture, name and version, and the help text.
// Closing it only hides it; it keeps its content until the program ends.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // Shows the window, or brings it forward when it is already shown.
    void showAbout();

    TImageViewer *ImageViewer1;
    TLabel *lblExeVasion;
    TLabel *Label2;
    TMemo *Memo1;

private:
    // Names the program and puts the version line and an empty line above the help text.
    void FormCreate();
};

// The help text as the window stores it, before the version line is inserted.
QStringList storedHelpText();

// The program's picture: a sun and a cloud above green hills on a pale-blue sky.
QImage programPicture();
