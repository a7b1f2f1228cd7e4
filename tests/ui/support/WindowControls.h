#pragma once

#include "collection/Collection.h"
#include "ui/MainWindow.h"
#include "view/PictureView.h"
#include "widgets/EntryListView.h"
#include "widgets/FittingLabel.h"
#include "widgets/ImageView.h"
#include "widgets/StepSlider.h"
#include "widgets/SwitchButton.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

// The main window's controls as a user finds them on screen, by their names, with the
// subsystems a test asks what the controls show; looked up once, when the window is made.
struct WindowControls {
    explicit WindowControls(MainWindow &window);

    Collection *collection;
    PictureView *view;

    QFrame *topBar;
    QToolButton *openButton, *previousButton, *nextButton;
    FittingLabel *pageLabel;
    QComboBox *fitBox;
    FittingLabel *scaleLabel;
    StepSlider *zoomBar;
    FittingLabel *pictureSizeLabel;
    QLineEdit *nameBox;
    QFrame *middleBar;
    SwitchButton *slideSwitch;
    StepSlider *slideIntervalBar;
    FittingLabel *slideLabel;
    QToolButton *turnButton, *wallpaperButton, *copyButton, *listButton, *stripButton, *aboutButton;
    QSplitter *splitter;
    QFrame *listPanel;
    EntryListView *entryList;
    QFrame *rightPanel;
    QFrame *imagePanel;
    ImageView *imageView;
    QFrame *stripBar;
    QFrame *stripPanel, *stripBackPanel, *slotRow, *stripOnPanel, *seekPanel;
    QToolButton *back10Button, *back20Button, *back30Button, *on10Button, *on20Button, *on30Button;
    StepSlider *seekBar;
    QFrame *statusBar;
    FittingLabel *countLabel;
    FittingLabel *locationLabel;
    QAction *openFileAction, *openFolderAction, *previousAction, *nextAction, *turnLeftAction,
        *turnRightAction, *fitAction, *slideStepAction, *wallpaperAction, *copyAction, *listAction,
        *stripAction, *aboutAction;
    QMenu *menu;
};

// The controls of a main window, looked up on the first call for that window and kept with it.
const WindowControls &controls(MainWindow &window);

// The popup menu's item of this object name; the test ends when there is none.
QAction *menuItem(const WindowControls &controls, const QString &name);
