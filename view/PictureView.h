#pragma once

#include "platform/toolkit/ShiftState.h"

#include <QString>
#include <memory>

class Collection;
class CursorService;
class PictureCache;
class TAction;
class TComboBox;
class TEdit;
class TImageViewer;
class TLabel;
class TListBox;
class TPanel;
class TPopupMenu;
class TSwitch;
class TTimer;
class TTrackBar;
struct ViewerMouseEvent;

// Drag states of the pointer on the view.
enum MouseMode : int { NoDrag = 0, PanDrag = 111, GestureDrag = 222 };

// Showing the list's current entry and moving through the list: loading and centring the
// picture, the fit modes and the zoom, quarter turns, the pointer's pan and paging gestures,
// the seek bar and the slideshow. It owns whether the zoom bar may scale yet and the pointer's
// drag state, and the pictures decoded ahead; which entry is open and shown it reads from the
// collection.
//
// Commands it starts on its own (paging, fitting, turning, a slideshow step) run through the
// window's actions, as a button or key would run them.
class PictureView {
public:
    struct Controls {
        TImageViewer &viewer;
        TPanel &frame; // the panel the view fills; fitting measures it
        TComboBox &fit;
        TTrackBar &zoom;
        TLabel &scale;
        TLabel &pictureSize;
        TEdit &name;
        TLabel &page;
        TListBox &list;
        TTrackBar &seek;
        TSwitch &slideSwitch;
        TTrackBar &slideInterval;
        TLabel &slideLabel;
        TTimer &slideTimer;
        TPopupMenu &menu;
        TAction &fitAction;
        TAction &previous;
        TAction &next;
        TAction &turnLeftAction;
        TAction &turnRightAction;
        TAction &slideStep;
    };

    PictureView(const Controls &controls, Collection &collection, CursorService &cursor);
    ~PictureView();

    // Until the start sequence has run, a moved zoom bar does not scale the view.
    void setScaleReady(bool ready) { scaleReady_ = ready; }
    int dragMode() const { return mouseMode_; }

    // Showing (view/Showing.cpp)
    void showCurrent();
    void show(const QString &path);
    void showEntry(int index);
    void showArchiveEntry(const QString &archive, int index);
    void keepListKeys(int &key);

    // Fit, zoom and turns (view/Zoom.cpp)
    void applyFit();
    void actualSize();
    void fitChanged();
    void zoomBarChanged();
    void zoomBarWheel(int delta);
    void showScale();
    void turnLeft();
    void turnRight();
    void turnButtonPressed(ShiftState shift);

    // Moving through the list (view/Navigation.cpp)
    void previous();
    void next();
    void goToEnd(int which);
    void previousButtonPressed(ShiftState shift);
    void nextButtonPressed(ShiftState shift);

    // The pointer on the view (view/Pointer.cpp)
    void pressed(const ViewerMouseEvent &event);
    void moved(const ViewerMouseEvent &event);
    void released(const ViewerMouseEvent &event);
    bool wheel(ShiftState shift, int delta);

    // The seek bar and the slideshow (view/Slideshow.cpp)
    void seekChanged();
    void seekClicked();
    void slideSwitched();
    void toggleSlideshow();
    void slideIntervalChanged();
    void slideTick();

private:
    Controls c_;
    Collection &collection_;
    CursorService &cursor_; // the hourglass while a slow picture decodes
    // Pictures decoded ahead of being shown: the start picture, then the shown one's neighbours.
    std::unique_ptr<PictureCache> picturesAhead_;

    bool scaleReady_ = false;
    int mouseMode_ = NoDrag;
    float panX_ = 0;
    float panY_ = 0;
    float gestX_ = 0;
    float gestY_ = 0;
    float gestDx_ = 0;
};
