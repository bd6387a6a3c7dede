// Reading off the window's thread: a short wait, then a nested event loop that holds back the user's input.
#include "BackgroundRead.h"

#include "WaitingWindow.h"

#include <QEventLoop>
#include <QMetaObject>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What the reading and the window share: its end, its failure and the loop that waits for it, if any.
struct TReading {
    std::mutex Lock;
    std::condition_variable EndedChanged;
    bool Ended = false;
    QString Failure;
    QEventLoop* Loop = nullptr;
};

} // namespace

QString ReadAndWait(BackgroundRun& Service, QWidget* Window, const std::function<void()>& Read) {
    auto reading = std::make_shared<TReading>();
    // The job ends the wait itself: a later job on the service would stop this one's delivery.
    Service.Start<bool>(
        [Read, reading](bool&, const BackgroundRun::TJob&) {
            const QString failure = FailureOf(Read);
            const std::lock_guard lock(reading->Lock);
            reading->Failure = failure;
            reading->Ended = true;
            reading->EndedChanged.notify_all();
            if (reading->Loop)
                QMetaObject::invokeMethod(reading->Loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        [](const bool&, const QString&) {});
    std::unique_lock lock(reading->Lock);
    if (!reading->EndedChanged.wait_for(lock, ReadingBlockTime, [&] { return reading->Ended; })) {
        QEventLoop loop;
        reading->Loop = &loop;
        WaitingWindow waiting(Window);
        waiting.setObjectName("readingWaitingWindow");
        waiting.setGeometry(Window->frameGeometry());
        waiting.show();
        waiting.raise();
        while (!reading->Ended) {
            lock.unlock();
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
        reading->Loop = nullptr;
    }
    return reading->Failure;
}
