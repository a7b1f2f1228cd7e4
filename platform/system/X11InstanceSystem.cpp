#include "ExclusiveLock.h"
#include "InstanceSystem.h"
#include "X11Desktop.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

class X11InstanceSystem final : public InstanceSystem {
public:
    QString displayName() override { return qEnvironmentVariable("DISPLAY"); }
    NamedMutex::Outcome createMutex(const QString &name) override
    {
        mutex_ = NamedMutex::create(name);
        return mutex_->outcome();
    }
    void releaseMutex() override
    {
        if (mutex_)
            mutex_->release();
    }
    void closeMutex() override
    {
        if (mutex_)
            mutex_->close();
    }
    bool takeWindowLock(const QString &name) override
    {
        windowLock_ = ExclusiveLock::tryTake(name);
        return windowLock_.isHeld();
    }
    void releaseWindowLock() override { windowLock_.release(); }
    void pause() override { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
    WindowHandle findWindow(const QString &title) override
    {
        return desktop().findWindowByTitle(title);
    }
    bool hasTitle(WindowHandle window, const QString &title) override
    {
        return desktop().hasTitle(window, title);
    }
    long windowProcess(WindowHandle window) override { return desktop().windowProcess(window); }
    void postCloseRequest(WindowHandle window) override { desktop().postCloseRequest(window); }
    void sendNotice(WindowHandle window, std::uint32_t message, const NoticeData &data) override
    {
        desktop().sendNotice(window, message, data);
    }
    void bringToFront(WindowHandle window) override { desktop().bringToFront(window); }

private:
    // Connected on first use: a first instance never needs the connection.
    X11Desktop &desktop()
    {
        if (!desktop_)
            desktop_.emplace();
        return *desktop_;
    }

    std::optional<NamedMutex> mutex_;
    ExclusiveLock windowLock_;
    std::optional<X11Desktop> desktop_;
};

} // namespace

std::unique_ptr<InstanceSystem> makeInstanceSystem()
{
    return std::make_unique<X11InstanceSystem>();
}
