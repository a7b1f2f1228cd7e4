#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class Countdown;
class ImageView;
struct FrameTrack;
struct DecodedFrame;

// How long a frame stays on screen for the delay its file gives it: a delay under 20 ms, which
// older tools wrote to mean "as fast as possible", is taken as 100 ms, as browsers take it.
int frameDelayShown(int fileDelayMs);

// Plays a moving picture in the image view, whose first frame is on screen already: each frame
// stays for the time its file asks, as many rounds as the file asks, and the frame after the one
// on screen is decoded ahead on a thread of its own, never on the UI thread. Besides the first
// frame, which the view keeps as its picture, only the frame on screen and the one ahead are
// held. A frame that fails to decode ends the play on the one before. A new frame takes the place
// of the old at the view's present scale, scroll and turn.
class Animation : public QObject {
    Q_OBJECT
public:
    explicit Animation(ImageView &image);
    ~Animation() override;

    // Plays the picture file held in `bytes` (`name` stands in for its path) from its first
    // frame on; whatever played before stops. A picture of one frame plays nothing, nor does one
    // whose frames are larger than a 4K screen's.
    void play(const QByteArray &bytes, const QString &name);
    void stop();

    // Whether the picture on screen moves, paused or not.
    bool isMoving() const { return moving_; }
    bool isPaused() const { return paused_; }
    // A resumed frame stays for its whole time again.
    void setPaused(bool paused);
    void togglePaused();
    // The frame on screen, counted from 0 in each round.
    int shownFrame() const { return shownFrame_; }

    // Replaces the clock between frames; tests hold the countdown with one of their own.
    void setCountdown(std::unique_ptr<Countdown> countdown);

signals:
    void movingChanged(bool moving);
    void pausedChanged(bool paused);
    void frameShown(QSize size);
    // Nothing more of the picture will be shown: its last round has ended, a frame failed, or
    // it turned out to hold a single frame or frames too large to play. The frame on screen
    // stays.
    void ended();

private:
    void opened(const std::shared_ptr<FrameTrack> &track, int firstDelayMs,
                const DecodedFrame &second);
    void decodeNext();
    void decoded(const DecodedFrame &frame);
    void delayElapsed();
    void showAhead();
    void startDelay();
    void setMoving(bool moving);

    ImageView &image_;
    std::unique_ptr<Countdown> countdown_;
    std::shared_ptr<FrameTrack> track_;
    std::unique_ptr<DecodedFrame> ahead_; // decoded, waiting for its turn
    // Tells a decode started for the picture before apart from one for the present picture.
    quint64 generation_ = 0;
    bool moving_ = false;
    bool paused_ = false;
    bool decoding_ = false;
    bool due_ = false; // the frame on screen has had its time while the next was decoding
    int shownDelayMs_ = 0;
    int shownFrame_ = 0;
};
