// The background service itself: progress at a pace and in order, a stopped job's results and progress
// dropped, failures with their reason, the wait at its end.
#include "BackgroundRun.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <stdexcept>
#include <thread>

namespace {

// Handles events while it polls Done and returns as soon as it holds. The 60000 ms are only an
// upper limit for a slow machine, and false means that they ran out.
bool WaitUntil(const std::function<bool()>& Done) {
    return QTest::qWaitFor(Done, 60000);
}

} // namespace

// The cases start jobs with Start<int>, giving it a body that fills Result and a handler that
// receives that Result with a failure text, empty on success. Semaphores, atomics and stop
// requests fix the order of events between the threads, so that the checks do not depend on how
// fast a job happens to run.
class BackgroundRunTest : public QObject {
    Q_OBJECT
  private slots:
    void progressComesAtAPaceAndNeverGoesBack() {
        BackgroundRun service;
        QList<int> values;
        QList<qint64> when;
        QElapsedTimer clock;
        clock.start();
        // There is no context object, so the lambda runs directly in the thread that emits
        // progressed.
        connect(&service, &BackgroundRun::progressed, [&](int Done) {
            values << Done;
            when << clock.elapsed();
        });
        bool ended = false;
        // A burst of reports from several threads, out of order between them.
        service.Start<int>(
            [](int& Result, const BackgroundRun::TJob& Job) {
                std::vector<std::thread> threads;
                std::atomic<int> next = 0;
                for (int t = 0; t < 4; ++t)
                    threads.emplace_back([&] {
                        // The threads draw from one shared counter, so each number from 0 to 2000
                        // is reported once. A thread that pauses between drawing and reporting can
                        // still report 7 after another has reported 8, which is the disorder the
                        // service has to hide.
                        for (int k = next++; k <= 2000; k = next++) {
                            Job.Progress(k);
                            std::this_thread::sleep_for(std::chrono::microseconds(100));
                        }
                    });
                // The threads use Job and next by reference, so they must be joined before the
                // body returns.
                for (std::thread& thread : threads)
                    thread.join();
                Result = 42;
            },
            [&](int Result, const QString& Failure) {
                QCOMPARE(Result, 42);
                QVERIFY(Failure.isEmpty());
                ended = true;
            });
        QVERIFY(service.Running());
        QVERIFY(WaitUntil([&] { return ended; }));
        QVERIFY(!service.Running());
        QVERIFY(!values.isEmpty());
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        // Far fewer reports than made, and none sooner than the interval after the one before.
        QVERIFY(values.size() < 200);
        // Starts at 1 because a gap needs a report before it. The one millisecond of slack allows
        // for times taken in whole milliseconds by the test's own clock.
        for (qsizetype k = 1; k < when.size(); ++k)
            QVERIFY2(when[k] - when[k - 1] >= BackgroundRun::ProgressInterval - 1,
                     qPrintable(QString::number(when[k] - when[k - 1])));
    }

    void aStoppedJobsResultAndProgressAreDropped() {
        BackgroundRun service;
        // Starts at zero, so the first job stays blocked in acquire until the test releases it,
        // well after the second job has ended.
        std::binary_semaphore release(0);
        std::atomic<bool> stopSeen = false;
        QList<int> values;
        connect(&service, &BackgroundRun::progressed, [&](int Done) { values << Done; });
        int firstEnded = 0, secondEnded = 0;
        service.Start<int>(
            [&](int& Result, const BackgroundRun::TJob& Job) {
                release.acquire();
                stopSeen = Job.Stop.stop_requested();
                // Late progress and a result after the stop.
                Job.Progress(1000);
                Result = 1;
            },
            [&](int, const QString&) { ++firstEnded; });
        // Starting a second job asks the first one to stop, which stopSeen records later. The
        // second must also end while the first is still held, so the service cannot be waiting for
        // the stopped job before it runs the new one.
        service.Start<int>(
            [](int& Result, const BackgroundRun::TJob& Job) {
                Job.Progress(5);
                Result = 2;
            },
            [&](int Result, const QString&) {
                QCOMPARE(Result, 2);
                ++secondEnded;
            });
        QVERIFY(WaitUntil([&] { return secondEnded == 1; }));
        release.release();
        service.WaitForDone();
        // WaitForDone covers the job bodies only. The event loop then gets 50 ms to deliver
        // anything still queued, otherwise a late result could go unnoticed by the checks below.
        QTest::qWait(50);
        QVERIFY(stopSeen.load());
        QCOMPARE(firstEnded, 0);
        QCOMPARE(secondEnded, 1);
        QVERIFY(!values.contains(1000));

        // Stopped with nothing after it: nothing reaches the window.
        bool ended = false;
        service.Start<int>(
            [](int&, const BackgroundRun::TJob& Job) {
                while (!Job.Stop.stop_requested())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            [&](int, const QString&) { ended = true; });
        service.Stop();
        // Running is false right after Stop, even if the body has not yet seen the request.
        QVERIFY(!service.Running());
        service.WaitForDone();
        QTest::qWait(50);
        QVERIFY(!ended);
    }

    void aFailureGivesItsReasonAndWhatWasFilled() {
        BackgroundRun service;
        QString failure;
        int partial = 0;
        bool ended = false;
        service.Start<int>(
            [](int& Result, const BackgroundRun::TJob&) {
                // Set before the throw: the handler must receive this 7 together with the failure
                // text.
                Result = 7;
                throw std::runtime_error("файл не прочитан");
            },
            [&](int Result, const QString& Failure) {
                partial = Result;
                failure = Failure;
                ended = true;
            });
        QVERIFY(WaitUntil([&] { return ended; }));
        QCOMPARE(failure, QString("файл не прочитан"));
        QCOMPARE(partial, 7);
        // A throw without a message still says something.
        ended = false;
        // An int is not a std::exception and has no what(), so the handler gets the general text
        // instead.
        service.Start<int>([](int&, const BackgroundRun::TJob&) { throw 1; },
                           [&](int, const QString& Failure) {
                               failure = Failure;
                               ended = true;
                           });
        QVERIFY(WaitUntil([&] { return ended; }));
        QCOMPARE(failure, QString("Ошибка"));
    }

    void theEndStopsAndWaitsForItsJobs() {
        // Declared outside the inner block so that the job can write them while the service is
        // being destroyed and the test can read them afterwards.
        std::atomic<bool> stopSeen = false, finished = false;
        {
            BackgroundRun service;
            service.Start<int>(
                [&](int&, const BackgroundRun::TJob& Job) {
                    while (!Job.Stop.stop_requested())
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    stopSeen = true;
                    // The pause tells a destructor that waits from one that only asks for a stop:
                    // without the wait, finished would most likely still be false when it is
                    // checked.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    finished = true;
                },
                [](int, const QString&) {});
        }
        QVERIFY(stopSeen.load());
        QVERIFY(finished.load());
    }
};

QTEST_MAIN(BackgroundRunTest)
#include "BackgroundRunTest.moc"
