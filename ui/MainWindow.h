#pragma once

#include "platform/runtime/places/ProgramPlaces.h"
#include "platform/toolkit/services/Services.h"

#include <QMainWindow>
#include <memory>
#include <optional>

class Collection;
class Countdown;
class FrameWatch;
enum class EntryOrder : int;
class DesktopExport;
class EntryListView;
class FittingLabel;
class ImageView;
class PictureView;
class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;
class StepSlider;
class SwitchButton;
class ThumbnailStrip;

// The main window: the tool rows, the entry list, the image view, the thumbnail strip and the
// status row, with the commands and the popup menu.
//
// It builds the controls, composes the subsystems (the collection: what is open and its entries;
// the picture view: showing, zoom, navigation, pointer, slideshow; the thumbnail strip; the
// desktop export), wires them to the controls in one place, and runs what crosses subsystems:
// the opens, the start sequence, the window's keys and the settings. It writes no subsystem's
// state of its own accord.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services services, QWidget *parent = nullptr);
    ~MainWindow() override;

    Services &services() { return services_; }
    // Where the program keeps its files; tests and the runner move them before the window shows.
    ProgramPlaces &places() { return places_; }
    Collection &collection() { return *collection_; }
    PictureView &view() { return *view_; }
    ThumbnailStrip &thumbnailStrip() { return *strip_; }
    DesktopExport &desktopExport() { return *desktopExport_; }

    // The clock after which a resting pointer hides in full screen; tests hold it.
    void setPointerCountdown(std::unique_ptr<Countdown> countdown);

    // The command-line arguments after the program's name, as the process received them.
    void setCommandLine(const QStringList &arguments) { commandLine_ = arguments; }

    // Opens an image file with its folder tree, or a ZIP archive, and shows the entry to start
    // with.
    void openFile(const QString &path);
    // Opens a folder tree and shows its first image.
    void openFolder(const QString &folder);

    // Reads the settings and places the window as they say; writes them back.
    void readSettings();
    void writeSettings();
    // Moves a restored window back from beyond the right edge of the last display's work area
    // and from below the smallest work-area height. Nothing else is corrected.
    void keepOnScreen();

signals:
    // The About command: whoever made the About window shows it.
    void aboutRequested();
    // The window has closed, its settings written: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (ui/MainWindow.cpp)
    void createActions();
    void createControls();
    void createTopRow();
    void createMiddleRow();
    void createBody();
    void createThumbnailBar();
    void createStatusRow();
    void createMenu();
    void createSubsystems();
    // Wiring (ui/Connections.cpp)
    void connectCommands();
    void connectControls();
    void connectSubsystems();
    void runKey(int key, const QString &typed);
    void keepStripPagerInside();

    // The start sequence (ui/StartSequence.cpp)
    void start();
    void openAtStart();
    void forgetMissingPath(const QString &kind);
    void reportLater(const QString &failureText);

    // Opening (ui/Opening.cpp)
    void resetForOpen();
    void chooseFile();
    void chooseFolder();
    void openButtonPressed(Qt::MouseButtons buttons);
    // A drag is taken when its first path has an extension.
    static bool canOpenDrop(const QStringList &paths);
    void openDropped(const QStringList &paths);
    void toggleList();

    // Full screen (ui/FullScreen.cpp)
    void toggleFullScreen();
    void setFullScreen(bool on);
    void pointerMoved();
    void pointerRested();

    // The window's share of the settings (ui/WindowSettings.cpp)
    void keepOnScreen(const QMargins &frame);
    void frameStated();
    QMargins normalFrame() const;

    // Reading books (ui/Reading.cpp)
    void readOrder();
    void chooseOrder(EntryOrder order);
    // Lists what is open again, in the collection's order, on the entry that was shown.
    void relist();
    // The history: the book just listed starts where the reader left it, and the book on show
    // remembers the current page when the reader leaves it.
    void resume(const QString &book);
    void rememberPlace();
    // Opens the next (step 1) or previous (step -1) book beside the open one; none, nothing.
    void openNeighbourBook(int step);

    // ---- controls ----
    QFrame *topBar_;
    QToolButton *openButton_, *previousButton_, *nextButton_;
    FittingLabel *pageLabel_;
    QComboBox *fitBox_;
    FittingLabel *scaleLabel_;
    StepSlider *zoomBar_;
    FittingLabel *pictureSizeLabel_;
    QLineEdit *nameBox_;

    QFrame *middleBar_;
    SwitchButton *slideSwitch_;
    StepSlider *slideIntervalBar_;
    FittingLabel *slideLabel_;
    QToolButton *turnButton_, *wallpaperButton_, *copyButton_, *listButton_, *stripButton_,
        *aboutButton_;

    QSplitter *splitter_;
    QFrame *listPanel_;
    EntryListView *entryList_;
    QFrame *rightPanel_;
    QFrame *imagePanel_;
    ImageView *imageView_;

    QFrame *stripBar_;
    QFrame *stripPanel_, *stripBackPanel_, *slotRow_, *stripOnPanel_, *seekPanel_;
    QToolButton *back10Button_, *back20Button_, *back30Button_, *on10Button_, *on20Button_,
        *on30Button_;
    StepSlider *seekBar_;

    QFrame *statusBar_;
    FittingLabel *countLabel_;
    FittingLabel *locationLabel_;

    QAction *openFileAction_, *openFolderAction_, *previousAction_, *nextAction_, *turnLeftAction_,
        *turnRightAction_, *fitAction_, *slideStepAction_, *wallpaperAction_, *copyAction_,
        *listAction_, *stripAction_, *aboutAction_, *fullScreenAction_;
    QAction *storedOrderAction_, *nameOrderAction_, *nextBookAction_, *previousBookAction_;
    QAction *spreadsAction_, *rightToLeftAction_, *leftToRightAction_, *coverAloneAction_,
        *shiftSpreadsAction_;
    QAction *framesPausedAction_;
    QMenu *menu_;

    Services services_;
    ProgramPlaces places_ = runningProgramPlaces();
    QStringList commandLine_;
    std::unique_ptr<Collection> collection_;
    std::unique_ptr<PictureView> view_;
    std::unique_ptr<ThumbnailStrip> strip_;
    std::unique_ptr<DesktopExport> desktopExport_;
    bool shownOnce_ = false;
    // The outer bounds the window was placed by while its frame was not known yet.
    std::optional<QRect> placedWithoutFrame_;
    // The frame of the window in its normal state, which it gets back when it leaves full screen
    // or maximised: the window manager draws another one, or none, meanwhile.
    QMargins normalFrame_;
    FrameWatch *frameWatch_;
    // Which of the rows, the list and the strip were shown before full screen hid them.
    QList<bool> rowsShown_;
    int frameWidthInWindow_ = 0;
    std::unique_ptr<Countdown> pointerCountdown_;
    // The folder or archive whose pages are listed; empty for an image file's tree.
    QString book_;
};
