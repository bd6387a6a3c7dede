// The run confirmation dialog: its two layouts, its centring and the priorities it accepts or refuses.
#include "RunDialog.h"
#include "ModalWindows.h"
#include "Widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace mvs;

namespace {

// Prepares Dialog for a run of Tasks tasks T1.dat, T2.dat, … on 3 processors and 2 buses by the maximal
// time; the priority column when Priorities.
void Prepare(RunDialog& Dialog, int Tasks, bool Priorities, const QRect& Owner) {
    TTaskSet tasks;
    // Numbering starts at 1 so that row k of the dialog stands for Tk.dat; the tests below rely on
    // this when they look up priority1, priority2 and so on.
    for (int k = 1; k <= Tasks; ++k)
        tasks.Tasks.push_back(MakeTask(QString("T%1.dat").arg(k).toStdString(), {}));
    // The layout test reads these fixed values back from the labels: 3 in cpuLabel, 2 in busLabel,
    // the strategy's wording in strategyLabel. A change here has to be made there too.
    TRunConfiguration configuration;
    configuration.CPUCount = 3;
    configuration.BusCount = 2;
    configuration.Strategy = StrategyMaxTime;
    Dialog.Prepare(tasks, configuration, Priorities, Owner);
}

} // namespace

// Most tests here call Prepare, then either show the dialog and inspect it, or hand WhenModal the
// user's actions and run exec. A slot ending in _data fills the table for the slot of the same
// name, which runs once per row.
class RunDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls init before every test and every data row, so priorities accepted in one never
    // reach the next.
    void init() { Dialog = new RunDialog; }
    void cleanup() {
        // The dialog has no parent to delete it. Qt Test runs cleanup after a failed test as well.
        delete Dialog;
        Dialog = nullptr;
    }

    // The expected value is pos plus half of ownerSize - size, with a tie going to the even
    // neighbour. The rows 51 / 2 = 25.5 and 53 / 2 = 26.5 both give 26: cutting the fraction off
    // would fail the first, rounding halves up the second.
    void centringRoundsHalvesToEven_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("ownerSize");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("even difference") << 100 << 500 << 368 << 166;
        QTest::newRow("25.5 goes up to 26") << 0 << 101 << 50 << 26;
        QTest::newRow("26.5 goes down to 26") << 0 << 103 << 50 << 26;
        // The difference of 1 gives 0.5, which goes to 0, so the offset of 40 comes back
        // unchanged.
        QTest::newRow("owner offset is added") << 40 << 451 << 450 << 40;
        QTest::newRow("1.5 goes up to 2") << 40 << 453 << 450 << 42;
        // A negative half keeps the same rule: (447 - 450) / 2 = -1.5 goes to -2, and 10 - 2 = 8.
        // Cutting towards zero would give 9.
        QTest::newRow("dialog larger than owner: -1.5 to -2") << 10 << 447 << 450 << 8;
        QTest::newRow("-0.5 to 0") << 10 << 449 << 450 << 10;
    }
    void centringRoundsHalvesToEven() {
        QFETCH(int, pos);
        QFETCH(int, ownerSize);
        QFETCH(int, size);
        QFETCH(int, expected);
        QCOMPARE(CentredPosition(pos, ownerSize, size), expected);
    }

    // Two layouts are expected: 368 wide without priority rows, and 450 wide with one row per
    // task. The bevel is 24 narrower than the dialog in both. The row with two unchecked tasks
    // shows that the flag, not the number of tasks, brings the column up.
    void layoutFollowsThePrioritiesCheck_data() {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<bool>("priorities");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bevel");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("cancel");
        QTest::addColumn<int>("rows");
        QTest::newRow("single task") << 1 << false << 368 << 344 << 72 << 198 << 0;
        QTest::newRow("two tasks unchecked") << 2 << false << 368 << 344 << 72 << 198 << 0;
        QTest::newRow("three tasks checked") << 3 << true << 450 << 426 << 128 << 270 << 3;
        QTest::newRow("eight tasks checked") << 8 << true << 450 << 426 << 128 << 270 << 8;
    }
    void layoutFollowsThePrioritiesCheck() {
        QFETCH(int, tasks);
        QFETCH(bool, priorities);
        QFETCH(int, width);
        QFETCH(int, bevel);
        QFETCH(int, question);
        QFETCH(int, cancel);
        QFETCH(int, rows);
        // A wide showing first, so the narrow one must undo it.
        Prepare(*Dialog, 3, true, QRect(0, 0, 800, 600));
        // show, unlike exec, returns at once, so the test can go on to inspect the dialog
        // directly.
        Dialog->show();
        Dialog->hide();
        // The owner's odd width makes both layouts land on a tie: (501 - 368) / 2 = 66.5 gives x =
        // 166, and (501 - 450) / 2 = 25.5 gives x = 126.
        Prepare(*Dialog, tasks, priorities, QRect(100, 50, 501, 400));
        Dialog->show();
        QCOMPARE(Dialog->width(), width);
        QCOMPARE(Child<QFrame>(*Dialog, "bevel")->width(), bevel);
        QCOMPARE(Child<QLabel>(*Dialog, "questionLabel")->x(), question);
        QCOMPARE(Child<QPushButton>(*Dialog, "cancelButton")->x(), cancel);
        QCOMPARE(Child<QLabel>(*Dialog, "prioritiesCaption")->isVisible(), priorities);
        QCOMPARE(Dialog->pos(),
                 QPoint(CentredPosition(100, 501, width), CentredPosition(50, 400, Dialog->height())));
        // The loop runs to MaxTasks, not to rows, to catch rows left over from the wide showing:
        // with rows at 0, priority1 to priority3 must be hidden again.
        for (int k = 1; k <= MaxTasks; ++k) {
            QCOMPARE(Child<QSpinBox>(*Dialog, QString("priority%1").arg(k))->isVisible(), k <= rows);
            QCOMPARE(Child<QLabel>(*Dialog, QString("priorityName%1").arg(k))->isVisible(), k <= rows);
            if (k <= rows) {
                QCOMPARE(Child<QLabel>(*Dialog, QString("priorityName%1").arg(k))->text(),
                         QString("T%1.dat").arg(k));
                // Each showing starts from the default, priority k for task k, and the task count
                // is the upper limit.
                QCOMPARE(Child<QSpinBox>(*Dialog, QString("priority%1").arg(k))->value(), k);
                QCOMPARE(Child<QSpinBox>(*Dialog, QString("priority%1").arg(k))->maximum(), tasks);
            }
        }
        QCOMPARE(Child<QLabel>(*Dialog, "cpuLabel")->text(), QString("3"));
        QCOMPARE(Child<QLabel>(*Dialog, "busLabel")->text(), QString("2"));
        // The values worded by the dialog itself, as the main window shows them.
        QCOMPARE(Child<QLabel>(*Dialog, "strategyLabel")->text(),
                 QString("С  максимальным  временем  выполнения"));
        QCOMPARE(Child<QLabel>(*Dialog, "workingModeLabel")->text(),
                 QString(tasks < 2 ? "Однозадачный" : "Многозадачный"));
        QVERIFY(Child<QLabel>(*Dialog, "tasksLabel")->text().startsWith("  T1.dat"));
        // Counting the extensions checks that each task is listed without fixing how the names are
        // separated.
        QCOMPARE(Child<QLabel>(*Dialog, "tasksLabel")->text().count(".dat"), tasks);
        QCOMPARE(Child<QLabel>(*Dialog, "questionLabel")->text(),
                 QString("    Моделировать работу МВС\r\nсо следующими параметрами?"));
        // hiddenColumnGivesTheDefaults depends on this, as it accepts the dialog with the Return
        // key.
        QVERIFY(Child<QPushButton>(*Dialog, "okButton")->isDefault());
    }

    void everyControlHasASpokenName() {
        Prepare(*Dialog, 3, true, QRect(0, 0, 800, 600));
        Dialog->show();
        int checked = 0;
        for (QWidget* w : Dialog->findChildren<QWidget*>()) {
            // The edit inside a spin box is spoken as the spin box.
            if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            QVERIFY(spoken);
            QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
            ++checked;
        }
        // The count guards the loop: if the filter skipped every control, the name checks would
        // pass without having tested anything.
        QCOMPARE(checked, 5); // two buttons, three priorities
        // A priority field is spoken by its task's name, which tells the rows apart for a
        // listener.
        QCOMPARE(QAccessible::queryAccessibleInterface(Child<QSpinBox>(*Dialog, "priority2"))
                     ->text(QAccessible::Name),
                 QString("T2.dat"));
    }

    void acceptedPrioritiesGoToTheirTasks() {
        Prepare(*Dialog, 3, true, QRect(0, 0, 800, 600));
        // The actions must be handed over before exec, which blocks until the dialog closes; they
        // run while it is open.
        WhenModal([this](QWidget*) {
            // No task keeps its default in 2, 3, 1, and the order differs from its own inverse. A
            // mix-up of task and priority as index would give 3, 1, 2 and fail.
            Child<QSpinBox>(*Dialog, "priority1")->setValue(2);
            Child<QSpinBox>(*Dialog, "priority2")->setValue(3);
            Child<QSpinBox>(*Dialog, "priority3")->setValue(1);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(Dialog->Priorities()[1], 2);
        QCOMPARE(Dialog->Priorities()[2], 3);
        QCOMPARE(Dialog->Priorities()[3], 1);
    }

    void onlyAnAcceptedShowingChangesThePriorities() {
        // Before any showing the dialog already answers with the defaults.
        QVERIFY(Dialog->Priorities() == DefaultTaskPriorities());
        Prepare(*Dialog, 2, true, QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Child<QSpinBox>(*Dialog, "priority1")->setValue(2);
            Child<QSpinBox>(*Dialog, "priority2")->setValue(1);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        const TTaskPriorities accepted = Dialog->Priorities();
        QCOMPARE(accepted[1], 2);
        QCOMPARE(accepted[2], 1);
        // Refused as equal, then cancelled: the accepted ones stay.
        Prepare(*Dialog, 2, true, QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            // Equal values that differ from the accepted 2, 1 for the first task, so a refused
            // entry that was stored would show in the final comparison.
            Child<QSpinBox>(*Dialog, "priority1")->setValue(1);
            Child<QSpinBox>(*Dialog, "priority2")->setValue(1);
            // Set up before the click, because the click on OK does not return until the message
            // box is closed. Only then can the next click reach the cancel button.
            WhenModal([](QWidget* box) { box->close(); }, Dialog);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "cancelButton"), Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Rejected));
        QVERIFY(Dialog->Priorities() == accepted);
    }

    void hiddenColumnGivesTheDefaults_data() {
        QTest::addColumn<int>("tasks");
        QTest::newRow("one task") << 1;
        QTest::newRow("two tasks") << 2;
    }
    void hiddenColumnGivesTheDefaults() {
        QFETCH(int, tasks);
        // A checked showing that set other values must not leak into the next one.
        Prepare(*Dialog, 2, true, QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Child<QSpinBox>(*Dialog, "priority1")->setValue(2);
            Child<QSpinBox>(*Dialog, "priority2")->setValue(1);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        Prepare(*Dialog, tasks, false, QRect(0, 0, 800, 600));
        // Return presses the default button, so the dialog is accepted without touching a field.
        WhenModal([this](QWidget*) { QTest::keyClick(Dialog, Qt::Key_Return); });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        // With two tasks the earlier showing left 2, 1, and the result must be 1, 2 again.
        for (int k = 1; k <= tasks; ++k)
            QCOMPARE(Dialog->Priorities()[k], k);
    }

    void equalPrioritiesAreRefusedAndTheDialogStaysOpen() {
        Prepare(*Dialog, 2, true, QRect(0, 0, 800, 600));
        // The callbacks only record what they see in these locals; the checks follow once exec has
        // returned.
        QStringList messages;
        bool stillOpen = false;
        int valuesAfter[2]{};
        WhenModal([&](QWidget*) {
            Child<QSpinBox>(*Dialog, "priority1")->setValue(2);
            Child<QSpinBox>(*Dialog, "priority2")->setValue(2);
            WhenModal(
                [&](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    // A failing QVERIFY returns from this lambda only, not from the test, but that
                    // is enough to keep a null pointer from being used below.
                    QVERIFY(message);
                    messages << message->text();
                    message->accept();
                },
                Dialog);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
            // Back from the message: the dialog is still open with the user's values.
            stillOpen = Dialog->isVisible() && Dialog->result() != QDialog::Accepted;
            valuesAfter[0] = Child<QSpinBox>(*Dialog, "priority1")->value();
            valuesAfter[1] = Child<QSpinBox>(*Dialog, "priority2")->value();
            // The values become 1 and 2, so the second click on OK is accepted. The single entry
            // expected in messages also proves that no second box came up.
            Child<QSpinBox>(*Dialog, "priority1")->setValue(1);
            QTest::mouseClick(Child<QPushButton>(*Dialog, "okButton"), Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(messages, QStringList{"Приоритеты не должны совпадать"});
        QVERIFY(stillOpen);
        QCOMPARE(valuesAfter[0], 2);
        QCOMPARE(valuesAfter[1], 2);
        QCOMPARE(Dialog->Priorities()[1], 1);
        QCOMPARE(Dialog->Priorities()[2], 2);
    }

    void priorityFieldsStayWithinTheTaskCount() {
        Prepare(*Dialog, 3, true, QRect(0, 0, 800, 600));
        Dialog->show();
        QSpinBox* spin = Child<QSpinBox>(*Dialog, "priority1");
        // With the old text selected, the typed 9 replaces it instead of being appended.
        spin->selectAll();
        QTest::keyClicks(spin, "9");
        // Turns the typed text into a value now, without waiting for the field to lose focus.
        spin->interpretText();
        // Only the range is checked, since it does not matter here which permitted value remains
        // after the 9.
        QVERIFY(spin->value() >= 1 && spin->value() <= 3);
        // Values set from code are clamped to the nearest limit: 7 becomes 3, and 0 becomes 1.
        spin->setValue(7);
        QCOMPARE(spin->value(), 3);
        spin->setValue(0);
        QCOMPARE(spin->value(), 1);
    }

    void noEscapeAndCloseAllCancel_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Нет") << "no";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void noEscapeAndCloseAllCancel() {
        QFETCH(QString, how);
        Prepare(*Dialog, 2, true, QRect(0, 0, 800, 600));
        // Capturing how by reference is fine, as exec runs the callback before this function ends.
        WhenModal([&](QWidget*) {
            if (how == "no")
                QTest::mouseClick(Child<QPushButton>(*Dialog, "cancelButton"), Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(Dialog, Qt::Key_Escape);
            else
                Dialog->close();
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Rejected));
        // The buttons can still be read after exec, because closing only hides the dialog; cleanup
        // deletes it.
        QCOMPARE(Child<QPushButton>(*Dialog, "cancelButton")->text(), QString("Нет"));
        QCOMPARE(Child<QPushButton>(*Dialog, "okButton")->text(), QString("Да"));
        QCOMPARE(Dialog->windowTitle(), QString("Моделирование МВС"));
    }

  private:
    // Owned by the test: valid from init to cleanup, null outside them.
    RunDialog* Dialog = nullptr;
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(RunDialogTest)
#include "RunDialogTest.moc"
