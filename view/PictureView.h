#pragma once

#include "platform/toolkit/services/BusyCursor.h"
#include "view/FitMode.h"
#include "view/Spreads.h"
#include "view/StandIn.h"

#include <QObject>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class Animation;
class Collection;
class Countdown;
class CursorService;
class ImageView;
class PictureCache;
class StepSlider;
class WidePagesFound;
struct ViewerMouseEvent;

// Drag states of the pointer on the view.
enum class DragMode { None, Pan, Gesture };

// The scale as the scale label shows it: the 32-bit value's own digits, cut to five characters,
// with the locale's decimal point.
QString scaleText(float scale);

// Showing the collection's current entry and moving through the collection: loading and
// centring the picture in the image view, the fit modes and the zoom, quarter turns, the
// pointer's pan and paging gestures, the seek bar and the slideshow.
//
// It owns the fit mode, the zoom bar's value, the slideshow (its interval and whether it runs),
// the pointer's drag state and the pictures decoded ahead, and says what changed through its
// signals; which entry is current it asks of the collection. It drives the image view, and the
// seek bar, which is both its input and its display.
class PictureView : public QObject {
    Q_OBJECT
public:
    // The zoom bar's range and step, and the slideshow interval's, in seconds.
    static constexpr double zoomMinimum = 0.01;
    static constexpr double zoomMaximum = 10;
    static constexpr double zoomStep = 0.01;
    static constexpr double slideMinimum = 1;
    static constexpr double slideMaximum = 60;
    static constexpr double slideStep = 1;

    PictureView(ImageView &image, StepSlider &seekBar, Collection &collection,
                CursorService &cursor);
    ~PictureView() override;

    // Until the start sequence has run, a moved zoom bar does not scale the view.
    void setScaleReady(bool ready) { scaleReady_ = ready; }
    DragMode dragMode() const { return dragMode_; }

    // Showing (view/Showing.cpp)
    void showCurrent();
    void showFile(const QString &path);
    void showEntry(int index);
    void showArchiveEntry(const QString &archive, int index);
    // Blanks the picture and its page and name, before an open.
    void clear();
    // Numbers the entry last shown, after an opened file's tree has been listed.
    void showPageNumber();

    // Fit, zoom and turns (view/Zoom.cpp)
    FitMode fitMode() const { return fitMode_; }
    void setFitMode(FitMode mode);
    void applyFit();
    void actualSize();
    void fitInside();
    double zoom() const { return zoom_; }
    // The zoom bar's value, clamped and rounded to its step; a new value switches to the manual
    // fit and scales the picture to it.
    void setZoom(double value);
    void zoomBy(double step);
    void zoomBarWheel(int delta);
    void showScale();
    void turnLeft();
    void turnRight();
    void turnButtonPressed(Qt::MouseButtons buttons);

    // Moving through the collection (view/Navigation.cpp)
    void previous();
    void next();
    void goToFirst();
    void goToLast();
    void previousButtonPressed(Qt::MouseButtons buttons);
    void nextButtonPressed(Qt::MouseButtons buttons);

    // The pointer on the view (view/Pointer.cpp)
    void pressed(const ViewerMouseEvent &event);
    void moved(const ViewerMouseEvent &event);
    void released(const ViewerMouseEvent &event);
    void wheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta);

    // Two pages a spread (view/SpreadShowing.cpp)
    const SpreadLayout &spreadLayout() const { return spreads_; }
    // A new layout shows the current page again, in its spread.
    void setSpreadLayout(const SpreadLayout &layout);
    void toggleSpreads();
    void setRightToLeft(bool rightToLeft);
    void toggleCoverAlone();
    void shiftSpreads();
    // Reading right to left, the Left key and the left gesture go forward and Right goes back.
    bool readsRightToLeft() const { return spreads_.on && spreads_.rightToLeft; }
    // The spread holding a page; a page of its own while spreads are off.
    Spread spreadAt(int page) const;

    // The seek bar and the slideshow (view/Slideshow.cpp)
    void seekChanged();
    void seekClicked();
    bool isSlideshowRunning() const;
    void setSlideshow(bool on);
    void toggleSlideshow();
    int slideIntervalMs() const;
    // Whole seconds from 1 to 60; a new interval restarts a running countdown.
    void setSlideInterval(double seconds);
    void slideTick();
    // Replaces the slideshow's clock; tests hold the countdown with one of their own.
    void setSlideCountdown(std::unique_ptr<Countdown> countdown);

    // A moving picture plays while it is shown alone (view/Showing.cpp); a spread shows its
    // pages' first frames.
    Animation &animation() { return *animation_; }
    void toggleAnimationPaused();

signals:
    void fitModeChanged(FitMode mode);
    void zoomChanged(double value);
    void scaleChanged(float scale);
    void pictureSizeChanged(QSize size);
    void nameChanged(const QString &name);
    void pageTextChanged(const QString &text);
    void slideshowChanged(bool running);
    void slideIntervalChanged(double seconds);
    // A right click on the view that was no gesture: the menu, at a screen position.
    void menuRequested(QPoint screenPosition);
    void spreadLayoutChanged(const SpreadLayout &layout);

private:
    void showSpread(int index);
    void showFileSpread(const Spread &spread);
    void showArchiveSpread(Spread spread);
    // The picture of a page, or a null one when it does not load; learns whether it is wide.
    QImage decodePage(int index);
    void decodeSpreadAhead(const Spread &shown);
    // Shows the stand-in the start decoded for this file, if any; whether it did.
    bool showStartStandIn(const QString &path);
    // Draws a stand-in in the place of the picture of `path`.
    void showStandIn(const QString &path, StandIn standIn);
    // Plays the picture file just shown when it moves.
    void playFrames(const QString &path);

    ImageView &image_;
    StepSlider &seekBar_;
    Collection &collection_;
    CursorService &cursor_;                   // the hourglass while a slow picture decodes
    std::optional<BusyCursor> waitingCursor_; // while the view waits for a whole picture
    // Pictures decoded ahead of being shown: the start picture, then the shown one's neighbours.
    std::unique_ptr<PictureCache> picturesAhead_;
    QString standInPath_; // the file of the stand-in the view holds, while it holds one
    std::unique_ptr<Countdown> slideCountdown_;
    std::unique_ptr<Animation> animation_;

    SpreadLayout spreads_;
    QSet<int> widePages_; // pages of the open book found wider than high
    // Those found so while their spread was made ahead, by path.
    std::shared_ptr<WidePagesFound> widePagesFound_;
    bool scaleReady_ = false;
    FitMode fitMode_ = FitMode::Manual;
    double zoom_ = 1;
    double slideSeconds_ = 1;
    DragMode dragMode_ = DragMode::None;
    float panX_ = 0;
    float panY_ = 0;
    float gestX_ = 0;
    float gestY_ = 0;
    float gestDx_ = 0;
};
