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

using namespace mvs;

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/timediagram/");

void Open(TMainForm& Form, const QStringList& Files) {
    Form.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Form.openButton, Qt::LeftButton);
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
        QTest::mouseClick(Form.OKModelDlg()->okButton, Qt::LeftButton);
    });
    QTest::mouseClick(Form.modelButton, Qt::LeftButton);
    return shown;
}

} // namespace

class TimeDiagramRunTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Form = new TMainForm;
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form));
    }
    void cleanup() {
        delete Form;
        Form = nullptr;
    }

    // Priorities 2, 3, 1: rows come in slot order C, A, B; the legend, red first, names B, A, C.
    void runShowsTheTasksInTheirSlots() {
        Open(*Form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        Form->prioritiesCheckBox->setChecked(true);
        Form->cpuSpinBox->setValue(2);
        Form->busSpinBox->setValue(1);
        const TShown shown = RunAndWatch(*Form, [](TOKModelDlg* dialog) {
            dialog->prioritySpinBoxes[1]->setValue(2);
            dialog->prioritySpinBoxes[2]->setValue(3);
            dialog->prioritySpinBoxes[3]->setValue(1);
        });
        QVERIFY(shown.Seen);
        QCOMPARE(shown.Tasks, (QStringList{"C.dat", "A.dat", "B.dat"}));
        QCOMPARE(shown.NodeTasks, (QStringList{"C.dat", "A.dat", "A.dat", "B.dat", "B.dat", "B.dat"}));
        QCOMPARE(shown.Legend, (QStringList{"B.dat", "A.dat", "C.dat"}));
        QCOMPARE(shown.Config, "Процессоров : 2 | Шин : 1 | Задачи : " + Form->tasksLabel->text());
        QVERIFY(Form->LastRun());
        QCOMPARE(shown.Total,
                 "Общее время решения: " + QString::number(Form->LastRun()->TotalTime()) + " МТ");
        // The priorities the dialog accepted are the main window's, and the run's.
        QCOMPARE(Form->Priorities()[1], 2);
        QCOMPARE(Form->Priorities()[3], 1);
        QCOMPARE(Form->LastRunTables().SlotNames, (std::vector<std::string>{"C.dat", "A.dat", "B.dat"}));
        QVERIFY(Form->timeDiagramAction->isEnabled());

        // Opening other tasks leaves the run: the action shows it again, as it was.
        Open(*Form, {Data + "twonode.dat"});
        QVERIFY(Form->timeDiagramAction->isEnabled());
        TShown again;
        WhenModal([&](QWidget* diagram) {
            again = Watch(Form->TimeDiagramForm(), diagram);
            diagram->close();
        });
        Form->timeDiagramAction->trigger();
        QVERIFY(again.Seen);
        QCOMPARE(again.Legend, shown.Legend);
        QCOMPARE(again.Tasks, shown.Tasks);
        QCOMPARE(again.Total, shown.Total);
    }

    // The next run destroys the last one: one task now, one legend row, its own tables.
    void aSecondRunReplacesTheFirst() {
        Open(*Form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        RunAndWatch(*Form);
        QCOMPARE(int(Form->LastRun()->TaskCount()), 3);
        Open(*Form, {Data + "twonode.dat"});
        const TShown shown = RunAndWatch(*Form);
        QVERIFY(shown.Seen);
        QCOMPARE(int(Form->LastRun()->TaskCount()), 1);
        QCOMPARE(int(Form->LastRun()->TotalTime()), 18);
        QCOMPARE(Form->TimeDiagramForm()->System(), Form->LastRun());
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
        QVERIFY(Form->timeDiagramAction->isEnabled());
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
            QTest::mouseClick(Form->OKModelDlg()->okButton, Qt::LeftButton);
        });
        QTest::mouseClick(Form->modelButton, Qt::LeftButton);
        QVERIFY(!diagramShown);
        QCOMPARE(message, QString(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач."));
        QVERIFY(!Form->timeDiagramAction->isEnabled());
        QVERIFY(!Form->LastRun());
        QVERIFY(!Form->TimeDiagramForm()->System());

        // Usable: another task set runs and is shown.
        Open(*Form, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Form).Seen);
        QVERIFY(Form->timeDiagramAction->isEnabled());
    }

    // A file changed after it was opened: "Да" runs it as it is then.
    void aFileChangedAfterOpeningRunsAsItIsThen() {
        QTemporaryDir dir;
        const QString path = dir.filePath("task.dat");
        QVERIFY(QFile::copy(Data + "C.dat", path));
        Open(*Form, {path});
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(Data + "twonode.dat", path));
        const TShown shown = RunAndWatch(*Form);
        QVERIFY(shown.Seen);
        QCOMPARE(shown.NodeTasks, (QStringList{"task.dat", "task.dat"}));
        QCOMPARE(shown.Total, QString("Общее время решения: 18 МТ"));
    }

    // "Нет" after a completed run discards it.
    void cancelledRunDisablesTheDiagram() {
        Open(*Form, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Form).Seen);
        QVERIFY(Form->timeDiagramAction->isEnabled());
        WhenModal([&](QWidget*) { QTest::mouseClick(Form->OKModelDlg()->cancelButton, Qt::LeftButton); });
        QTest::mouseClick(Form->modelButton, Qt::LeftButton);
        QVERIFY(!Form->timeDiagramAction->isEnabled());
        QVERIFY(!Form->LastRun());
        QVERIFY(!Form->TimeDiagramForm()->System());
    }

  private:
    TMainForm* Form = nullptr;
};

QTEST_MAIN(TimeDiagramRunTest)
#include "TimeDiagramRunTest.moc"
