#include "WindowControls.h"

#include "tests/doubles/NamedControl.h"

WindowControls::WindowControls(MainWindow &window)
    : collection(&window.collection()), view(&window.view())
{
    topBar = &namedControl<QFrame>(window, "stbarTop");
    openButton = &namedControl<QToolButton>(window, "btnGazoOpen");
    previousButton = &namedControl<QToolButton>(window, "btnMae");
    nextButton = &namedControl<QToolButton>(window, "btnTugi");
    pageLabel = &namedControl<FittingLabel>(window, "lblGazoban");
    fitBox = &namedControl<QComboBox>(window, "cbxFit");
    scaleLabel = &namedControl<FittingLabel>(window, "lblBairitu");
    zoomBar = &namedControl<StepSlider>(window, "tbrBairitu");
    pictureSizeLabel = &namedControl<FittingLabel>(window, "lblFilSaiz");
    nameBox = &namedControl<QLineEdit>(window, "edFilmei");
    middleBar = &namedControl<QFrame>(window, "stvarMiddle");
    slideSwitch = &namedControl<SwitchButton>(window, "Switch1");
    slideIntervalBar = &namedControl<StepSlider>(window, "tbrSlide");
    slideLabel = &namedControl<FittingLabel>(window, "lblSlide");
    turnButton = &namedControl<QToolButton>(window, "btnKaiten");
    wallpaperButton = &namedControl<QToolButton>(window, "btnKabegami");
    copyButton = &namedControl<QToolButton>(window, "btnClip");
    listButton = &namedControl<QToolButton>(window, "btnList");
    stripButton = &namedControl<QToolButton>(window, "btnThumb");
    aboutButton = &namedControl<QToolButton>(window, "btnAbout");
    splitter = &namedControl<QSplitter>(window, "Splitter1");
    listPanel = &namedControl<QFrame>(window, "pnlList");
    entryList = &namedControl<EntryListView>(window, "ListBox1");
    rightPanel = &namedControl<QFrame>(window, "pnlRight");
    imagePanel = &namedControl<QFrame>(window, "pnlMein");
    imageView = &namedControl<ImageView>(window, "ImageViewer1");
    stripBar = &namedControl<QFrame>(window, "stbarBottom");
    stripPanel = &namedControl<QFrame>(window, "pnlThumMain");
    stripBackPanel = &namedControl<QFrame>(window, "pnlThumLeft");
    slotRow = &namedControl<QFrame>(window, "pnlThumb");
    stripOnPanel = &namedControl<QFrame>(window, "pnlThumRight");
    seekPanel = &namedControl<QFrame>(window, "pnlSeek");
    back10Button = &namedControl<QToolButton>(window, "sbtnLeft");
    back20Button = &namedControl<QToolButton>(window, "sbtnLeft2");
    back30Button = &namedControl<QToolButton>(window, "sbtnLeft3");
    on10Button = &namedControl<QToolButton>(window, "sbtnRight");
    on20Button = &namedControl<QToolButton>(window, "sbtnRight2");
    on30Button = &namedControl<QToolButton>(window, "sbtnRight3");
    seekBar = &namedControl<StepSlider>(window, "TrackBar1");
    statusBar = &namedControl<QFrame>(window, "StatusBar1");
    countLabel = &namedControl<FittingLabel>(window, "lblFilKaz");
    locationLabel = &namedControl<FittingLabel>(window, "lblFullPath");
    openFileAction = &namedControl<QAction>(window, "acOpenFile");
    openFolderAction = &namedControl<QAction>(window, "acOpenFolda");
    previousAction = &namedControl<QAction>(window, "acListMae");
    nextAction = &namedControl<QAction>(window, "acListTugi");
    turnLeftAction = &namedControl<QAction>(window, "acLkaiten");
    turnRightAction = &namedControl<QAction>(window, "acRkaiten");
    fitAction = &namedControl<QAction>(window, "acSaiz");
    slideStepAction = &namedControl<QAction>(window, "acSlide");
    wallpaperAction = &namedControl<QAction>(window, "acKabeSet");
    copyAction = &namedControl<QAction>(window, "acCopy");
    listAction = &namedControl<QAction>(window, "acListView");
    stripAction = &namedControl<QAction>(window, "acThumb");
    aboutAction = &namedControl<QAction>(window, "acAbout");
    menu = &namedControl<QMenu>(window, "PMenuMain");
}

namespace {
// Keeps the looked-up controls with the window they belong to, so they go when it goes.
class ControlsHolder : public QObject {
public:
    explicit ControlsHolder(MainWindow &window) : QObject(&window), controls(window)
    {
        setObjectName(QStringLiteral("testControls"));
    }
    const WindowControls controls;
};
} // namespace

const WindowControls &controls(MainWindow &window)
{
    auto *holder = window.findChild<ControlsHolder *>(QStringLiteral("testControls"),
                                                      Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new ControlsHolder(window);
    return holder->controls;
}

QAction *menuItem(const WindowControls &controls, const QString &name)
{
    for (QAction *item : controls.menu->actions())
        if (item->objectName() == name)
            return item;
    qFatal("the menu has no item named %s", qPrintable(name));
}
