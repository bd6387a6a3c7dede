// The background service BackgroundRun: long work of a window on threads of its own, its progress, failure
// and end handed to the window's thread, a stopped job's late results dropped.
#pragma once

#include "ParallelRuns.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <stop_token>

class BackgroundRun : public QObject {
    Q_OBJECT
  public:
    // What a job is handed on its thread: what stops it and where it tells how far it has got.
    struct TJob {
        std::stop_token Stop;
        // Callable from any thread, any number of times; the window hears the highest count.
        std::function<void(int Done)> Progress;
        // The model's threads for the job: every core but one, which is left to the window.
        mvs::TParallelOptions Parallel() const;
    };
    // Progress reaches the window at most this often: a bar repaints at once whenever its text changes,
    // and a burst of progress would keep the window from answering.
    static constexpr int ProgressInterval = 30;

    explicit BackgroundRun(QObject* Parent = nullptr);
    // Stops the job under way and waits until every job started here has let its threads go.
    ~BackgroundRun() override;

    // Starts Work(Result, Job) on the service's threads in place of the job under way, which is stopped.
    // Done(Result, Failure) follows on the window's thread: Failure empty, or the message of what Work
    // threw, with Result as far as Work had filled it. Never for a job stopped meanwhile.
    template <typename TResult, typename TWork, typename TDone> void Start(TWork Work, TDone Done);
    // Stops the job under way: what it still sends is dropped.
    void Stop();
    bool Running() const { return FCurrent != nullptr; }
    // Waits until every job started here, stopped ones too, has let its threads go.
    void WaitForDone() { FThreads.waitForDone(); }

  signals:
    // A job has started.
    void started();
    // The progress of the job under way, on the window's thread.
    void progressed(int Done);

  private:
    struct TState;
    using TDelivery = std::function<void()>;

    // Runs Body on a thread of the pool as the new current job; what it returns is called on the window's
    // thread once it ends, unless the job was stopped meanwhile.
    void Launch(std::function<TDelivery(const TJob&)> Body);
    void Ended(const std::shared_ptr<TState>& State, const TDelivery& Delivery);
    void Reported(const std::shared_ptr<TState>& State);
    void Show(int Done);

    std::shared_ptr<TState> FCurrent;
    // A stopped job may still be letting go while the next one runs.
    QThreadPool FThreads;
    QTimer FPending;
    QElapsedTimer FSinceShown;
    int FPendingDone = 0;
    int FShownDone = -1;
};

// The message of what Work threw, in the window's language; empty when it ended normally.
QString FailureOf(const std::function<void()>& Work);

template <typename TResult, typename TWork, typename TDone>
void BackgroundRun::Start(TWork Work, TDone Done) {
    Launch([Work = std::move(Work), Done = std::move(Done)](const TJob& Job) mutable -> TDelivery {
        auto result = std::make_shared<TResult>();
        const QString failure = FailureOf([&] { Work(*result, Job); });
        return [Done, result, failure] { Done(*result, failure); };
    });
}
