#pragma once

#include <QDialog>

class ImageView;
class QLabel;
class QPlainTextEdit;
struct ProgramPlaces;

// The About window: the program's picture, name and version, and the help text.
// Closing it only hides it; it keeps its content until the program ends.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The help text tells where the program keeps its files, which `places` says.
    explicit AboutDialog(const ProgramPlaces &places, QWidget *parent = nullptr);

    // Shows the window, or brings it forward when it is already shown.
    void showAbout();

private:
    ImageView *picture_;
    QLabel *nameLabel_;
    QLabel *noticeLabel_;
    QPlainTextEdit *helpText_;
};

// The help text as the window shows it: the version line and an empty line above the stored
// help text.
QStringList shownHelpText(const ProgramPlaces &places);

// The help text as the window stores it, before the version line is inserted.
QStringList storedHelpText(const ProgramPlaces &places);

// The program's picture: a sun and a cloud above green hills on a pale-blue sky.
QImage programPicture();
