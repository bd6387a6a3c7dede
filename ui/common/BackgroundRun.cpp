// The background service: a thread pool, one current job and the progress it reports, shown at a pace.
#include "BackgroundRun.h"

#include "Translation.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <exception>

struct BackgroundRun::TState {
    std::stop_source Stop;
    // The highest count reported, and whether a report is on its way to the window's thread.
    std::atomic<int> Done = -1;
    std::atomic<bool> Posted = false;
};

mvs::TParallelOptions BackgroundRun::TJob::Parallel() const {
    return mvs::TParallelOptions{std::max(1, mvs::ThreadCount(0) - 1), Stop};
}

BackgroundRun::BackgroundRun(QObject* Parent) : QObject(Parent) {
    setObjectName("backgroundRun");
    FThreads.setMaxThreadCount(2);
    FPending.setSingleShot(true);
    connect(&FPending, &QTimer::timeout, this, [this] { Show(FPendingDone); });
}

BackgroundRun::~BackgroundRun() {
    Stop();
    FThreads.waitForDone();
}

void BackgroundRun::Stop() {
    if (FCurrent)
        FCurrent->Stop.request_stop();
    FCurrent.reset();
    FPending.stop();
}

void BackgroundRun::Launch(std::function<TDelivery(const TJob&)> Body) {
    Stop();
    auto state = std::make_shared<TState>();
    FCurrent = state;
    FSinceShown.invalidate();
    FShownDone = -1;
    TJob job;
    job.Stop = state->Stop.get_token();
    // Called from the model's threads: only the highest count is kept, and one report at a time goes to the
    // window's thread, which reads the count then.
    job.Progress = [this, state](int Done) {
        int seen = state->Done.load();
        while (Done > seen && !state->Done.compare_exchange_weak(seen, Done)) {
        }
        if (!state->Posted.exchange(true))
            QMetaObject::invokeMethod(
                this, [this, state] { Reported(state); }, Qt::QueuedConnection);
    };
    FThreads.start([this, state, job, Body = std::move(Body)] {
        const TDelivery delivery = Body(job);
        QMetaObject::invokeMethod(
            this, [this, state, delivery] { Ended(state, delivery); }, Qt::QueuedConnection);
    });
    emit started();
}

void BackgroundRun::Reported(const std::shared_ptr<TState>& State) {
    State->Posted = false;
    if (State != FCurrent)
        return;
    FPendingDone = State->Done.load();
    if (FPending.isActive() || FPendingDone == FShownDone)
        return;
    // The first change after a pause shows at once.
    const qint64 since = FSinceShown.isValid() ? FSinceShown.elapsed() : ProgressInterval;
    if (since >= ProgressInterval)
        Show(FPendingDone);
    else
        FPending.start(static_cast<int>(ProgressInterval - since));
}

void BackgroundRun::Show(int Done) {
    FPending.stop();
    FSinceShown.start();
    FShownDone = Done;
    emit progressed(Done);
}

void BackgroundRun::Ended(const std::shared_ptr<TState>& State, const TDelivery& Delivery) {
    // A stopped job: the window has moved on.
    if (State != FCurrent)
        return;
    // Not running any more before the window hears of it: what it shows may start the next job.
    FCurrent.reset();
    FPending.stop();
    Delivery();
}

QString FailureOf(const std::function<void()>& Work) {
    try {
        Work();
        return QString();
    } catch (const std::exception& error) {
        const QString message = ModelText(error);
        return message.isEmpty() ? BackgroundRun::tr("Ошибка") : message;
    } catch (...) {
        return BackgroundRun::tr("Ошибка");
    }
}
