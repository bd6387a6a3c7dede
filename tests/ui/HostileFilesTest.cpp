// Malformed and hostile task files through the windows: a run from the main window and the graph picture
// end in results or in their error message, and the main window stays usable.
#include "../HostileFiles.h"
#include "DecisionSystem.h"
#include "GraphWindow.h"
#include "MainWindow.h"
#include "RunDialog.h"
#include "TempFolder.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// Compared whole with QCOMPARE, so the leading blank and the order of the line-break characters
// count: this text has \n\r, the next one \r\n.
const QString RunErrorText = QStringLiteral(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач.");
const QString FileErrorText = QStringLiteral(" Один из открытых .dat-файлов\r\nимеет недопустимые символы");
const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

// What the windows showed while a command ran.
struct TSeen {
    QStringList Messages;
    bool TimeDiagram = false;
    // Set when a modal window that is none of the expected ones had to be closed; the run test
    // fails on it.
    bool GaveUp = false;
};

// Answers the modal windows of a run until Command returns: "Да" in the run dialog, OK in every message
// box, and closes the time diagram.
TSeen RunAnswering(MainWindow& Window, const std::function<void()>& Command) {
    TSeen seen;
    // Counts only the ticks that find an unexpected modal window, so a slow run or a long row of
    // message boxes does not use up the limit.
    int polls = 0;
    QTimer watch;
    watch.setInterval(20);
    // The modal windows block inside Command, and the timer keeps firing in their event loops. The
    // handler writes to the locals by reference, which holds because watch is declared after them
    // and so is destroyed first.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (modal == Window.runDialog()) {
            Child<QPushButton>(*Window.runDialog(), "okButton")->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is read before the click, as the click ends the box. The box must have an
            // OK button, or button() gives null.
            seen.Messages << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (modal == Window.timeDiagramWindow()) {
            seen.TimeDiagram = true;
            modal->close();
        } else if (++polls > 500) { // a window nobody expected: end its wait
            // 500 ticks of 20 ms are about ten seconds. Closing the window lets Command return, so
            // the test fails on GaveUp instead of hanging.
            seen.GaveUp = true;
            modal->close();
        }
    });
    watch.start();
    Command();
    return seen;
}

void Run(MainWindow& Window, const QString& Path, TSeen& Seen) {
    // Path is captured by value because the hook stays in the window after this function returns.
    // Opening happens before the timer starts, so only the windows of the run itself are answered.
    Window.ChooseTaskFiles = [Path] { return QStringList{Path}; };
    QTest::mouseClick(Child<QPushButton>(Window, "openButton"), Qt::LeftButton);
    Seen = RunAnswering(
        Window, [&] { QTest::mouseClick(Child<QPushButton>(Window, "modelButton"), Qt::LeftButton); });
}

} // namespace

// Both tests run once for each hostile case: they make the case's file in a temporary folder, lead
// one window through it with a 20 ms timer that answers modal windows, and compare what was shown
// with the outcome the case names in its Run field.
class HostileFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void aRunEndsInResultsOrItsMessage_data() { Cases(); }
    void aRunEndsInResultsOrItsMessage() {
        QFETCH(int, index);
        const THostileCase& c = HostileCases()[index];
        TTempFolder dir;
        const QString path = dir.filePath(QString::fromStdString(HostileFileName(c)));
        c.Make(path.toStdString());
        // A user such as root reads a file whatever its permission bits say. If the file opens
        // here, the case's condition does not exist and the row is skipped, not failed.
        if (IsUnreadableCase(c) && std::ifstream(path.toStdString()).is_open())
            QSKIP("permissions do not bind for this user (root)");

        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TSeen seen;
        Run(form, path, seen);
        QVERIFY(!seen.GaveUp);
        // A case that may go either way is settled by what happened: with no message it must pass
        // all the checks of a completed run, with a message all those of a failed one. Every other
        // kind except Completes, FileError among them, must end in the run error.
        const bool completes = c.Run == THostileRun::Completes ||
                               (c.Run == THostileRun::CompletesOrRunError && seen.Messages.isEmpty());
        if (completes) {
            QVERIFY(seen.Messages.isEmpty());
            QVERIFY(seen.TimeDiagram);
            QVERIFY(form.LastRun());
        } else {
            // Comparing the whole list also fails a run that reports its error twice.
            QCOMPARE(seen.Messages, QStringList{RunErrorText});
            QVERIFY(!seen.TimeDiagram);
            QVERIFY(!form.LastRun());
            QVERIFY(!Child<QAction>(form, "timeDiagramAction")->isEnabled());
        }

        // The window goes on: a sound task runs at once.
        QVERIFY(Child<QPushButton>(form, "modelButton")->isEnabled());
        // A fresh record, so that the messages of the hostile run are not counted against the
        // sound one.
        TSeen next;
        Run(form, Example, next);
        QVERIFY(next.Messages.isEmpty());
        QVERIFY(next.TimeDiagram);
        QVERIFY(form.LastRun());
    }

    void theGraphPictureShowsTheTaskOrItsMessage_data() { Cases(); }
    void theGraphPictureShowsTheTaskOrItsMessage() {
        QFETCH(int, index);
        const THostileCase& c = HostileCases()[index];
        TTempFolder dir;
        const QString path = dir.filePath(QString::fromStdString(HostileFileName(c)));
        c.Make(path.toStdString());
        if (IsUnreadableCase(c) && std::ifstream(path.toStdString()).is_open())
            QSKIP("permissions do not bind for this user (root)");

        GraphWindow form;
        form.SetTasks(mvs::ListTaskFiles({path.toStdString()}), 1);
        QStringList messages;
        bool stayedOpen = false;
        int polls = 0;
        bool asked = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // A message box is looked for first in each tick, since it blocks the graph window
                // below it and has to be answered before anything there can be clicked.
                messages << box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (!asked && form.isVisible() && form.windowHandle() &&
                       form.windowHandle()->isExposed()) {
                // Once shown, ask for the critical path, which analyses the task.
                asked = true;
                QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
            } else if (++polls == 15 && form.isVisible()) {
                // Drawn and analysed without a message: the window is still there to be closed.
                stayedOpen = true;
                // Ticks that answer a box or click the critical path are not counted, so 15 is
                // reached after about 300 ms of other ticks. The condition raises polls even when
                // it does not match, and the branch below relies on that.
                Child<QPushButton>(form, "closeButton")->click();
            } else if (polls > 500) {
                // Ends exec() after about ten seconds of counted ticks. stayedOpen is then still
                // false, which fails the cases that should be drawn.
                form.reject();
            }
        });
        watch.start();
        form.exec();
        QCoreApplication::processEvents();

        // Only a file error may show a message here. A case whose run fails for another reason
        // must still be drawn and analysed without one.
        if (c.Run == THostileRun::FileError) {
            QCOMPARE(messages, QStringList{FileErrorText});
            QVERIFY(!stayedOpen);
        } else {
            QVERIFY(asked);
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(" | ")));
            QVERIFY(stayedOpen);
            QVERIFY(form.ShownTask());
        }
        QVERIFY(!form.isVisible());
    }

  private:
    void Cases() {
        // The row carries an index, not the case, so HostileCases() must keep its order between
        // calls. The column's name and type must match QFETCH(int, index) in both tests.
        QTest::addColumn<int>("index");
        for (size_t k = 0; k < HostileCases().size(); ++k)
            QTest::newRow(HostileCases()[k].Name) << int(k);
    }
};

QTEST_MAIN(HostileFilesTest)
#include "HostileFilesTest.moc"
