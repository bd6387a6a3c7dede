// The modelling run from the main window to the time diagram: what the window shows, the failed run, the
// cancelled run and a run that replaces another.
#include "MainUnit.h"
#include "ModalWindows.h"

#include "DecisionSystem.h"
#include "ModelDialog.h"
#include "TimeDiagramFormUnit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/timediagram/");

void Open(TMainForm& Form, const QStringList& Files) {
    Form.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Form.OpenBitBtn, Qt::LeftButton);
}

QStringList Column(const QTableWidget* Grid, int Column) {
    QStringList cells;
    for (int r = 1; r < Grid->rowCount(); ++r)
        cells << (Grid->item(r, Column) ? Grid->item(r, Column)->text() : QString());
    return cells;
}

QStringList Legend(const TTimeDiagramForm* Form) {
    QStringList names;
    for (int k = 1; k <= MaxTasks; ++k)
        if (!Form->legendLabels[k]->isHidden())
            names << Form->legendLabels[k]->text();
    return names;
}

// What the time diagram window showed while it was open.
struct TShown {
    bool Seen = false;
    QStringList Legend;
    QStringList Tasks;     // the task column of the task time table
    QStringList NodeTasks; // the task column of the node table
    QString Total;         // status panel 4
    QString Config;        // status panels 1 to 3
};

TShown Watch(TTimeDiagramForm* Form, QWidget* Modal) {
    TShown shown;
    shown.Seen = Modal == Form;
    shown.Legend = Legend(Form);
    shown.Tasks = Column(Form->taskTimeTable, 0);
    shown.NodeTasks = Column(Form->nodeTable, 0);
    shown.Total = Form->statusPanels[3]->text();
    shown.Config = Form->statusPanels[0]->text() + " | " + Form->statusPanels[1]->text() + " | " +
                   Form->statusPanels[2]->text();
    return shown;
}

// Presses "Моделировать", lets Dialog set the run dialog up, presses "Да" and returns what the diagram
// showed.
TShown RunAndWatch(TMainForm& Form, std::function<void(TOKModelDlg*)> Dialog = {}) {
    TShown shown;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&](QWidget* diagram) {
                shown = Watch(Form.TimeDiagramForm(), diagram);
                diagram->close();
            },
            dialog);
        if (Dialog)
            Dialog(Form.OKModelDlg());
        QTest::mouseClick(Form.OKModelDlg()->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Form.ModelButton, Qt::LeftButton);
    return shown;
}

} // namespace

class TimeDiagramRunTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        CurrentSystem.reset();
        ResetTaskPriorities();
        Form = new TMainForm;
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form));
    }
    void cleanup() {
        delete Form;
        Form = nullptr;
        CurrentSystem.reset();
    }

    // Priorities 2, 3, 1: rows come in slot order C, A, B; the legend, red first, names B, A, C.
    void runShowsTheTasksInTheirSlots() {
        Open(*Form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        Form->CheckBox1->setChecked(true);
        Form->CPUSpinEdit->setValue(2);
        Form->BusSpinEdit->setValue(1);
        const TShown shown = RunAndWatch(*Form, [](TOKModelDlg* dialog) {
            dialog->SpinEdits[1]->setValue(2);
            dialog->SpinEdits[2]->setValue(3);
            dialog->SpinEdits[3]->setValue(1);
        });
        QVERIFY(shown.Seen);
        QCOMPARE(shown.Tasks, (QStringList{"C.dat", "A.dat", "B.dat"}));
        QCOMPARE(shown.NodeTasks, (QStringList{"C.dat", "A.dat", "A.dat", "B.dat", "B.dat", "B.dat"}));
        QCOMPARE(shown.Legend, (QStringList{"B.dat", "A.dat", "C.dat"}));
        QCOMPARE(shown.Config, "Процессоров : 2 | Шин : 1 | Задачи : " + Form->TasksLabel->text());
        QVERIFY(CurrentSystem);
        QCOMPARE(shown.Total, "Общее время решения: " + QString::number(CurrentSystem->TotalTime) + " МТ");
        QVERIFY(Form->TimeDiagramAction->isEnabled());

        // Opening other tasks leaves the run: the action shows it again, as it was.
        Open(*Form, {Data + "twonode.dat"});
        QVERIFY(Form->TimeDiagramAction->isEnabled());
        TShown again;
        WhenModal([&](QWidget* diagram) {
            again = Watch(Form->TimeDiagramForm(), diagram);
            diagram->close();
        });
        Form->TimeDiagramAction->trigger();
        QVERIFY(again.Seen);
        QCOMPARE(again.Legend, shown.Legend);
        QCOMPARE(again.Tasks, shown.Tasks);
        QCOMPARE(again.Total, shown.Total);
    }

    // The next run destroys the last one: one task now, one legend row, its own tables.
    void aSecondRunReplacesTheFirst() {
        Open(*Form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        RunAndWatch(*Form);
        const TDecisionSystem* first = CurrentSystem.get();
        QCOMPARE(int(first->TaskCount), 3);
        Open(*Form, {Data + "twonode.dat"});
        const TShown shown = RunAndWatch(*Form);
        QVERIFY(shown.Seen);
        QCOMPARE(int(CurrentSystem->TaskCount), 1);
        QCOMPARE(int(CurrentSystem->TotalTime), 18);
        QCOMPARE(shown.Legend, QStringList{"twonode.dat"});
        QCOMPARE(shown.Tasks, QStringList{"twonode.dat"});
        QCOMPARE(shown.NodeTasks, (QStringList{"twonode.dat", "twonode.dat"}));
        QCOMPARE(shown.Total, QString("Общее время решения: 18 МТ"));
    }

    // A task file deleted after it was opened: the one message, no diagram, and the main window goes on.
    void deletedTaskFileEndsInTheMessage() {
        QTemporaryDir dir;
        const QString path = dir.filePath("A.dat");
        QVERIFY(QFile::copy(Data + "A.dat", path));
        Open(*Form, {path});
        RunAndWatch(*Form);
        QVERIFY(Form->TimeDiagramAction->isEnabled());
        QVERIFY(QFile::remove(path));

        QString message;
        bool diagramShown = false;
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* box) {
                    diagramShown = box == Form->TimeDiagramForm();
                    if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
                        message = messageBox->text();
                        QCOMPARE(messageBox->icon(), QMessageBox::Critical);
                    }
                    box->close();
                },
                dialog);
            QTest::mouseClick(Form->OKModelDlg()->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        QVERIFY(!diagramShown);
        QCOMPARE(message, QString(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач."));
        QVERIFY(!Form->TimeDiagramAction->isEnabled());
        QVERIFY(!CurrentSystem);

        // Usable: another task set runs and is shown.
        Open(*Form, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Form).Seen);
        QVERIFY(Form->TimeDiagramAction->isEnabled());
    }

    // "Нет" after a completed run discards it.
    void cancelledRunDisablesTheDiagram() {
        Open(*Form, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Form).Seen);
        QVERIFY(Form->TimeDiagramAction->isEnabled());
        WhenModal([&](QWidget*) { QTest::mouseClick(Form->OKModelDlg()->CancelBtn, Qt::LeftButton); });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        QVERIFY(!Form->TimeDiagramAction->isEnabled());
        QVERIFY(!CurrentSystem);
    }

  private:
    TMainForm* Form = nullptr;
};

QTEST_MAIN(TimeDiagramRunTest)
#include "TimeDiagramRunTest.moc"
