#include "ui/forms/qt/screen_watch.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <utility>

namespace tovalune {
namespace {

constexpr const char* kWatchName = "tovalune-screen-watch";

// A child of the window: it goes with it, and with it the actions still waiting.
class ScreenWatch : public QObject {
  public:
    explicit ScreenWatch(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kWatchName);
        window_->installEventFilter(this);
        WatchHandle();
    }

    static ScreenWatch* Of(QWidget* window) {
        return static_cast<ScreenWatch*>(
            window->findChild<QObject*>(kWatchName, Qt::FindDirectChildrenOnly));
    }

    // On the screen, and no action waits any more: a new one need not wait either.
    bool Ready() const { return onScreen_ && pending_.empty(); }

    void Add(std::function<void()> action) { pending_.push_back(std::move(action)); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's native window, which is exposed, exists from its first show on.
        if (watched == window_ && event->type() == QEvent::Show) WatchHandle();
        if (!onScreen_ && event->type() == QEvent::Expose && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed()) {
            onScreen_ = true;
            // From the event loop, not from within the window system's expose handling.
            QTimer::singleShot(0, this, [this] { RunPending(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void WatchHandle() {
        if (QWindow* handle = window_->windowHandle(); handle != nullptr && handle != handle_) {
            handle_ = handle;
            handle_->installEventFilter(this);
        }
    }

    void RunPending() {
        while (!pending_.empty()) {
            const std::function<void()> action = std::move(pending_.front());
            pending_.pop_front();
            action();
        }
    }

    QWidget* window_;
    QWindow* handle_ = nullptr;
    bool onScreen_ = false;
    std::deque<std::function<void()>> pending_;
};

}  // namespace

void WatchFirstShow(QWidget* window) {
    if (ScreenWatch::Of(window) == nullptr) new ScreenWatch(window);
}

void WhenOnScreen(QWidget* window, std::function<void()> action) {
    ScreenWatch* watch = ScreenWatch::Of(window);
    // A window nobody watched from its making is taken as it is now.
    const bool ready =
        watch != nullptr ? watch->Ready()
                         : window->windowHandle() != nullptr && window->windowHandle()->isExposed();
    if (ready) {
        action();
        return;
    }
    if (watch == nullptr) watch = new ScreenWatch(window);
    watch->Add(std::move(action));
}

}  // namespace tovalune
