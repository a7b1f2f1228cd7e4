#include "view/Animation.h"

#include "platform/runtime/imaging/PictureFrames.h"
#include "platform/toolkit/Countdown.h"
#include "platform/toolkit/EventDispatch.h"
#include "view/PicturesAhead.h"
#include "widgets/ImageView.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>
#include <exception>

// The frames of one picture with the rounds still to play, used by one decode at a time.
struct FrameTrack {
    std::unique_ptr<PictureFrames> frames;
    int roundsLeft = 0; // -1 forever
    int nextIndex = 0;
};

struct DecodedFrame {
    PictureFrame frame; // a null picture when the last round has ended
    int index = 0;
    QImage reducedCopy;
    QString failure;
};

namespace {

constexpr int ShortestDelayMs = 20;
constexpr int DelayForShortMs = 100;

// One thread: only one picture moves at a time, and a decode for the picture before finishes
// before the next picture's begins, so that two never take memory at once.
struct SingleThreadPool : QThreadPool {
    SingleThreadPool() { setMaxThreadCount(1); }
};

QThreadPool &decodingPool()
{
    static SingleThreadPool pool;
    return pool;
}

DecodedFrame decodeFrame(FrameTrack &track, const PictureCache::Companion &reduce)
{
    DecodedFrame decoded;
    try {
        decoded.frame = track.frames->next();
        if (decoded.frame.picture.isNull() && track.roundsLeft != 0) {
            if (track.roundsLeft > 0)
                --track.roundsLeft;
            track.frames->rewind();
            track.nextIndex = 0;
            decoded.frame = track.frames->next();
        }
        if (decoded.frame.picture.isNull())
            return decoded;
        decoded.index = track.nextIndex++;
        if (reduce)
            decoded.reducedCopy = reduce(decoded.frame.picture);
    } catch (const std::exception &failure) {
        decoded.frame = {};
        decoded.failure = QString::fromUtf8(failure.what());
    }
    return decoded;
}

} // namespace

int frameDelayShown(int fileDelayMs)
{
    return fileDelayMs < ShortestDelayMs ? DelayForShortMs : fileDelayMs;
}

Animation::Animation(ImageView &image) : image_(image)
{
    setCountdown(makeTimerCountdown());
}

Animation::~Animation() = default;

void Animation::setCountdown(std::unique_ptr<Countdown> countdown)
{
    const bool running = countdown_ && countdown_->isRunning();
    if (countdown_)
        countdown_->stop();
    countdown_ = std::move(countdown);
    countdown_->elapsed = EventDispatch::guarded([this] { delayElapsed(); });
    if (running)
        startDelay();
}

void Animation::play(const QByteArray &bytes, const QString &name)
{
    stop();
    // A play holds a few frames at once (the first, the one on screen, the one ahead, the
    // decoder's own), which for frames beyond a 4K screen would outgrow what paging may take.
    if (image_.bitmap().sizeInBytes() > picturesAheadBudget(false) / 4) {
        emit ended();
        return;
    }
    const quint64 generation = generation_;
    const PictureCache::Companion reduce = reducedCopyFor(image_);
    struct Opened {
        std::shared_ptr<FrameTrack> track;
        int firstDelayMs = 0;
        DecodedFrame second;
    };
    auto *watcher = new QFutureWatcher<Opened>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        const Opened opened = watcher->result();
        watcher->deleteLater();
        if (generation == generation_)
            EventDispatch::invoke(
                [&] { this->opened(opened.track, opened.firstDelayMs, opened.second); });
    });
    decoding_ = true;
    // The first frame is decoded again here, apart from the one on screen: frames are made
    // one from the other, and the decoder's state must have passed through it.
    watcher->setFuture(QtConcurrent::run(&decodingPool(), [bytes, name, reduce]() -> Opened {
        Opened opened;
        try {
            auto track = std::make_shared<FrameTrack>();
            track->frames = openPictureFrames(bytes, name);
            if (!track->frames)
                return opened;
            track->roundsLeft = track->frames->repeats();
            const PictureFrame first = track->frames->next();
            track->nextIndex = 1;
            opened.firstDelayMs = first.delayMs;
            opened.second = decodeFrame(*track, reduce);
            opened.track = std::move(track);
        } catch (const std::exception &failure) {
            opened.second.failure = QString::fromUtf8(failure.what());
        }
        return opened;
    }));
}

void Animation::opened(const std::shared_ptr<FrameTrack> &track, int firstDelayMs,
                       const DecodedFrame &second)
{
    if (!track) {
        decoding_ = false;
        if (!second.failure.isEmpty())
            qCDebug(swallowedFailures) << "animation:" << second.failure;
        emit ended();
        return;
    }
    track_ = track;
    shownFrame_ = 0;
    shownDelayMs_ = frameDelayShown(firstDelayMs);
    decoded(second);
    setMoving(true);
    startDelay();
}

void Animation::stop()
{
    ++generation_;
    countdown_->stop();
    track_.reset();
    ahead_.reset();
    decoding_ = false;
    due_ = false;
    shownFrame_ = 0;
    setMoving(false);
    if (paused_) {
        paused_ = false;
        emit pausedChanged(false);
    }
}

void Animation::setPaused(bool paused)
{
    if (paused == paused_ || !moving_)
        return;
    paused_ = paused;
    if (paused_) {
        countdown_->stop();
        due_ = false;
    } else {
        startDelay();
    }
    emit pausedChanged(paused_);
}

void Animation::togglePaused()
{
    setPaused(!paused_);
}

// The frame on screen stays for its time, unless nothing follows it.
void Animation::startDelay()
{
    if (!moving_ || paused_ || (!ahead_ && !decoding_))
        return;
    countdown_->start(shownDelayMs_);
}

void Animation::decodeNext()
{
    const quint64 generation = generation_;
    auto *watcher = new QFutureWatcher<DecodedFrame>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        const DecodedFrame frame = watcher->result();
        watcher->deleteLater();
        if (generation == generation_)
            EventDispatch::invoke([&] { decoded(frame); });
    });
    decoding_ = true;
    watcher->setFuture(
        QtConcurrent::run(&decodingPool(), [track = track_, reduce = reducedCopyFor(image_)] {
            return decodeFrame(*track, reduce);
        }));
}

void Animation::decoded(const DecodedFrame &frame)
{
    decoding_ = false;
    if (!frame.failure.isEmpty())
        qCDebug(swallowedFailures) << "animation:" << frame.failure;
    if (frame.frame.picture.isNull()) {
        countdown_->stop();
        emit ended();
        return;
    }
    ahead_ = std::make_unique<DecodedFrame>(frame);
    if (due_) {
        due_ = false;
        showAhead();
    }
}

void Animation::delayElapsed()
{
    countdown_->stop();
    if (ahead_)
        showAhead();
    else if (decoding_)
        due_ = true;
}

void Animation::showAhead()
{
    const std::unique_ptr<DecodedFrame> frame = std::move(ahead_);
    image_.showFrame(frame->frame.picture, frame->reducedCopy);
    shownFrame_ = frame->index;
    shownDelayMs_ = frameDelayShown(frame->frame.delayMs);
    emit frameShown(frame->frame.picture.size());
    decodeNext();
    startDelay();
}

void Animation::setMoving(bool moving)
{
    if (moving == moving_)
        return;
    moving_ = moving;
    emit movingChanged(moving_);
}
