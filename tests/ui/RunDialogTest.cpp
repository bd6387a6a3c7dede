// The run confirmation dialog: its two layouts, its centring and the priorities it accepts or refuses.
#include "RunDialog.h"
#include "ModalWindows.h"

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

RunDialog::TRunSettings Settings(int Tasks, bool Priorities) {
    RunDialog::TRunSettings settings;
    settings.CPUCount = 3;
    settings.BusCount = 2;
    settings.StrategyText = "С  максимальным  временем  выполнения";
    settings.WorkingModeText = Tasks < 2 ? "Однозадачный" : "Многозадачный";
    settings.PrioritiesChecked = Priorities;
    settings.TaskCount = Tasks;
    for (int k = 1; k <= Tasks; ++k)
        settings.TaskNames << QString("T%1.dat").arg(k);
    settings.TasksText = "  T1.dat";
    return settings;
}

} // namespace

class RunDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { Dialog = new RunDialog; }
    void cleanup() {
        delete Dialog;
        Dialog = nullptr;
    }

    void centringRoundsHalvesToEven_data() {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("ownerSize");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("even difference") << 100 << 500 << 368 << 166;
        QTest::newRow("25.5 goes up to 26") << 0 << 101 << 50 << 26;
        QTest::newRow("26.5 goes down to 26") << 0 << 103 << 50 << 26;
        QTest::newRow("owner offset is added") << 40 << 451 << 450 << 40;
        QTest::newRow("1.5 goes up to 2") << 40 << 453 << 450 << 42;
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
        Dialog->Prepare(Settings(3, true), QRect(0, 0, 800, 600));
        Dialog->show();
        Dialog->hide();
        Dialog->Prepare(Settings(tasks, priorities), QRect(100, 50, 501, 400));
        Dialog->show();
        QCOMPARE(Dialog->width(), width);
        QCOMPARE(Dialog->bevel->width(), bevel);
        QCOMPARE(Dialog->questionLabel->x(), question);
        QCOMPARE(Dialog->cancelButton->x(), cancel);
        QCOMPARE(Dialog->prioritiesCaption->isVisible(), priorities);
        QCOMPARE(Dialog->pos(),
                 QPoint(CentredPosition(100, 501, width), CentredPosition(50, 400, Dialog->height())));
        for (int k = 1; k <= MaxTasks; ++k) {
            QCOMPARE(Dialog->prioritySpinBoxes[k]->isVisible(), k <= rows);
            QCOMPARE(Dialog->nameLabels[k]->isVisible(), k <= rows);
            if (k <= rows) {
                QCOMPARE(Dialog->nameLabels[k]->text(), QString("T%1.dat").arg(k));
                QCOMPARE(Dialog->prioritySpinBoxes[k]->value(), k);
                QCOMPARE(Dialog->prioritySpinBoxes[k]->maximum(), tasks);
            }
        }
        QCOMPARE(Dialog->cpuLabel->text(), QString("3"));
        QCOMPARE(Dialog->busLabel->text(), QString("2"));
        QCOMPARE(Dialog->questionLabel->text(),
                 QString("    Моделировать работу МВС\r\nсо следующими параметрами?"));
        QVERIFY(Dialog->okButton->isDefault());
    }

    void everyControlHasASpokenName() {
        Dialog->Prepare(Settings(3, true), QRect(0, 0, 800, 600));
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
        QCOMPARE(checked, 5); // two buttons, three priorities
        QCOMPARE(QAccessible::queryAccessibleInterface(Dialog->prioritySpinBoxes[2])->text(QAccessible::Name),
                 QString("T2.dat"));
    }

    void acceptedPrioritiesGoToTheirTasks() {
        Dialog->Prepare(Settings(3, true), QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Dialog->prioritySpinBoxes[1]->setValue(2);
            Dialog->prioritySpinBoxes[2]->setValue(3);
            Dialog->prioritySpinBoxes[3]->setValue(1);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(Dialog->Priorities()[1], 2);
        QCOMPARE(Dialog->Priorities()[2], 3);
        QCOMPARE(Dialog->Priorities()[3], 1);
    }

    void onlyAnAcceptedShowingChangesThePriorities() {
        QVERIFY(Dialog->Priorities() == DefaultTaskPriorities());
        Dialog->Prepare(Settings(2, true), QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Dialog->prioritySpinBoxes[1]->setValue(2);
            Dialog->prioritySpinBoxes[2]->setValue(1);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        const TTaskPriorities accepted = Dialog->Priorities();
        QCOMPARE(accepted[1], 2);
        QCOMPARE(accepted[2], 1);
        // Refused as equal, then cancelled: the accepted ones stay.
        Dialog->Prepare(Settings(2, true), QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Dialog->prioritySpinBoxes[1]->setValue(1);
            Dialog->prioritySpinBoxes[2]->setValue(1);
            WhenModal([](QWidget* box) { box->close(); }, Dialog);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
            QTest::mouseClick(Dialog->cancelButton, Qt::LeftButton);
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
        Dialog->Prepare(Settings(2, true), QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) {
            Dialog->prioritySpinBoxes[1]->setValue(2);
            Dialog->prioritySpinBoxes[2]->setValue(1);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        Dialog->Prepare(Settings(tasks, false), QRect(0, 0, 800, 600));
        WhenModal([this](QWidget*) { QTest::keyClick(Dialog, Qt::Key_Return); });
        QCOMPARE(Dialog->exec(), int(QDialog::Accepted));
        for (int k = 1; k <= tasks; ++k)
            QCOMPARE(Dialog->Priorities()[k], k);
    }

    void equalPrioritiesAreRefusedAndTheDialogStaysOpen() {
        Dialog->Prepare(Settings(2, true), QRect(0, 0, 800, 600));
        QStringList messages;
        bool stillOpen = false;
        int valuesAfter[2]{};
        WhenModal([&](QWidget*) {
            Dialog->prioritySpinBoxes[1]->setValue(2);
            Dialog->prioritySpinBoxes[2]->setValue(2);
            WhenModal(
                [&](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    QVERIFY(message);
                    messages << message->text();
                    message->accept();
                },
                Dialog);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
            // Back from the message: the dialog is still open with the user's values.
            stillOpen = Dialog->isVisible() && Dialog->result() != QDialog::Accepted;
            valuesAfter[0] = Dialog->prioritySpinBoxes[1]->value();
            valuesAfter[1] = Dialog->prioritySpinBoxes[2]->value();
            Dialog->prioritySpinBoxes[1]->setValue(1);
            QTest::mouseClick(Dialog->okButton, Qt::LeftButton);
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
        Dialog->Prepare(Settings(3, true), QRect(0, 0, 800, 600));
        Dialog->show();
        QSpinBox* spin = Dialog->prioritySpinBoxes[1];
        spin->selectAll();
        QTest::keyClicks(spin, "9");
        spin->interpretText();
        QVERIFY(spin->value() >= 1 && spin->value() <= 3);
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
        Dialog->Prepare(Settings(2, true), QRect(0, 0, 800, 600));
        WhenModal([&](QWidget*) {
            if (how == "no")
                QTest::mouseClick(Dialog->cancelButton, Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(Dialog, Qt::Key_Escape);
            else
                Dialog->close();
        });
        QCOMPARE(Dialog->exec(), int(QDialog::Rejected));
        QCOMPARE(Dialog->cancelButton->text(), QString("Нет"));
        QCOMPARE(Dialog->okButton->text(), QString("Да"));
        QCOMPARE(Dialog->windowTitle(), QString("Моделирование МВС"));
    }

  private:
    RunDialog* Dialog = nullptr;
};

QTEST_MAIN(RunDialogTest)
#include "RunDialogTest.moc"
