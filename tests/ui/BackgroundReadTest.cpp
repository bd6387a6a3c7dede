// Reading off the window's thread: a quick reading is waited for as before, a slow one lets the window
// paint under the waiting picture, and a failure comes back as its message.
#include "BackgroundRead.h"
#include "Errors.h"
#include "WaitingWindow.h"

#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

// Each case hands ReadAndWait a fresh service, a window and a reading, then checks the returned
// text: empty when the reading ended normally, the exception's message when it threw. The waiting
// picture is looked for among the window's children by its object name.
class BackgroundReadTest : public QObject {
    Q_OBJECT
  private slots:
    void aQuickReadingIsDoneOnAnotherThreadWithNoEventBetween() {
        QWidget window;
        BackgroundRun service;
        std::thread::id reader;
        bool timerFired = false;
        // A zero timer fires as soon as the event loop runs, so timerFired still being false after
        // the call shows that no events were handled during the quick reading.
        QTimer::singleShot(0, &window, [&] { timerFired = true; });
        const QString failure = ReadAndWait(service, &window, [&] { reader = std::this_thread::get_id(); });
        QVERIFY(failure.isEmpty());
        QVERIFY(reader != std::thread::id() && reader != std::this_thread::get_id());
        QVERIFY(!timerFired);
        QVERIFY(!window.findChild<WaitingWindow*>("readingWaitingWindow"));
    }

    void aSlowReadingShowsTheWaitingPictureAndTheWindowGoesOn() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BackgroundRun service;
        // Atomic because the timer's slot sets it on the window's thread while the reading polls
        // it on another.
        std::atomic<bool> release = false;
        bool waitingShown = false;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, &window, [&] {
            ++ticks;
            auto* waiting = window.findChild<WaitingWindow*>("readingWaitingWindow");
            waitingShown = waitingShown || (waiting && waiting->isVisible());
            // The reading ends only after the third tick, about 60 ms in, and the ticks need the
            // event loop to run inside ReadAndWait. Were the window blocked, this case would hang
            // rather than fail.
            if (ticks >= 3)
                release = true;
        });
        tick.start(20);
        const QString failure = ReadAndWait(service, &window, [&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        QVERIFY(failure.isEmpty());
        QVERIFY(ticks >= 3);
        QVERIFY(waitingShown);
        QVERIFY(!window.findChild<WaitingWindow*>("readingWaitingWindow"));
    }

    void aFailureComesBackAsItsMessage() {
        QWidget window;
        BackgroundRun service;
        const QString failure = ReadAndWait(service, &window, [] {
            throw mvs::TaskFileError("gone.dat", mvs::TMessageId::TaskFileNotFound);
        });
        QVERIFY2(failure.contains("gone.dat"), qPrintable(failure));
    }
};

QTEST_MAIN(BackgroundReadTest)
#include "BackgroundReadTest.moc"
