#include "view/StartJpeg.h"

#include "collection/Collection.h"
#include "platform/runtime/files/PathFunctions.h"
#include "platform/runtime/imaging/ImageDecoder.h"
#include "platform/runtime/imaging/ImageFormat.h"
#include "platform/toolkit/StartSteps.h"

#include <QThread>

namespace {

StartJpeg *running = nullptr;
std::mutex runningLock;

} // namespace

StartJpeg::StartJpeg(const QStringList &commandLine, std::optional<StartFit> fit)
    : fit_(std::move(fit))
{
    if (commandLine.isEmpty())
        return;
    path_ = Path::absolute(commandLine.front());
    if (!Collection::imageExtensions().contains(Path::asciiLower(Path::extension(path_))))
        return;
    // Other pictures, named as such, stay with the pictures decoded ahead, which start on them
    // while the window is built.
    if (imaging::formatFromExtension(path_) != imaging::ImageFormat::Jpeg)
        fit_.reset();
    // Qt takes the first thread that asks for its thread data for the main thread, and the
    // decode reads its file through Qt: the thread that makes the application object asks
    // first, or its event handling goes astray (close requests are lost).
    QThread::currentThread();
    decoding_ = std::thread([this] {
        try {
            decode();
        } catch (...) {
            // The decode of the usual kind meets the failure again and reports it.
        }
        StartSteps::mark("decoded");
    });
    const std::lock_guard lock(runningLock);
    running = this;
}

StartJpeg::~StartJpeg()
{
    {
        const std::lock_guard lock(runningLock);
        if (running == this)
            running = nullptr;
    }
    if (decoding_.joinable())
        decoding_.join();
}

void StartJpeg::decode()
{
    if (fit_)
        standIn_ = decodeStandIn(path_, fit_->mode, QSizeF(fit_->viewBound));
    if (standIn_.picture.isNull())
        picture_ = ImageDecoder::loadColourJpeg(path_);
}

template <typename Result>
Result StartJpeg::takeDecoded(const QString &path, Result StartJpeg::*result)
{
    const std::lock_guard lock(runningLock);
    if (!running || running->path_ != path)
        return {};
    if (running->decoding_.joinable())
        running->decoding_.join();
    return std::exchange(running->*result, Result());
}

QImage StartJpeg::take(const QString &path)
{
    return takeDecoded(path, &StartJpeg::picture_);
}

StandIn StartJpeg::takeStandIn(const QString &path)
{
    return takeDecoded(path, &StartJpeg::standIn_);
}

bool StartJpeg::mayStandIn(const QString &path)
{
    const std::lock_guard lock(runningLock);
    return running && running->path_ == path && running->fit_;
}
