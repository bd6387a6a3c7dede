// The modelling run from the main window to the time diagram: what the window shows, the failed run, the
// cancelled run and a run that replaces another.
#include "MainWindow.h"
#include "ModalWindows.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "DecisionSystem.h"
#include "RunDialog.h"
#include "TimeDiagramWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace mvs;

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/timediagram/");

void Open(MainWindow& Window, const QStringList& Files) {
    Window.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Child<QPushButton>(Window, "openButton"), Qt::LeftButton);
}

QStringList Column(const QTableView* Grid, int Column) {
    QStringList cells;
    for (int r = 1; r < Grid->model()->rowCount(); ++r)
        cells << Grid->model()->index(r, Column).data().toString();
    return cells;
}

QStringList Legend(const TimeDiagramWindow* Window) {
    QStringList names;
    for (int k = 1; k <= MaxTasks; ++k)
        if (!Child<QLabel>(*Window, QString("legendLabel%1").arg(k))->isHidden())
            names << Child<QLabel>(*Window, QString("legendLabel%1").arg(k))->text();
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

TShown Watch(TimeDiagramWindow* Window, QWidget* Modal) {
    TShown shown;
    shown.Seen = Modal == Window;
    shown.Legend = Legend(Window);
    shown.Tasks = Column(Child<QTableView>(*Window, "taskTimeTable"), 0);
    shown.NodeTasks = Column(Child<QTableView>(*Window, "nodeTable"), 0);
    shown.Total = Child<QLabel>(*Window, "statusPanel4")->text();
    shown.Config = Child<QLabel>(*Window, "statusPanel1")->text() + " | " +
                   Child<QLabel>(*Window, "statusPanel2")->text() + " | " +
                   Child<QLabel>(*Window, "statusPanel3")->text();
    return shown;
}

// Presses "Моделировать", lets Dialog set the run dialog up, presses "Да" and returns what the diagram
// showed.
TShown RunAndWatch(MainWindow& Window, std::function<void(RunDialog*)> Dialog = {}) {
    TShown shown;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&](QWidget* diagram) {
                shown = Watch(Window.timeDiagramWindow(), diagram);
                diagram->close();
            },
            dialog);
        if (Dialog)
            Dialog(Window.runDialog());
        QTest::mouseClick(Child<QPushButton>(*Window.runDialog(), "okButton"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(Window, "modelButton"), Qt::LeftButton);
    return shown;
}

} // namespace

class TimeDiagramRunTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Window = new MainWindow;
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
    }
    void cleanup() {
        delete Window;
        Window = nullptr;
    }

    // Priorities 2, 3, 1: rows come in slot order C, A, B; the legend, red first, names B, A, C.
    void runShowsTheTasksInTheirSlots() {
        Open(*Window, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        Child<QCheckBox>(*Window, "prioritiesCheckBox")->setChecked(true);
        Child<QSpinBox>(*Window, "cpuSpinBox")->setValue(2);
        Child<QSpinBox>(*Window, "busSpinBox")->setValue(1);
        const TShown shown = RunAndWatch(*Window, [](RunDialog* dialog) {
            Child<QSpinBox>(*dialog, "priority1")->setValue(2);
            Child<QSpinBox>(*dialog, "priority2")->setValue(3);
            Child<QSpinBox>(*dialog, "priority3")->setValue(1);
        });
        QVERIFY(shown.Seen);
        QCOMPARE(shown.Tasks, (QStringList{"C.dat", "A.dat", "B.dat"}));
        QCOMPARE(shown.NodeTasks, (QStringList{"C.dat", "A.dat", "A.dat", "B.dat", "B.dat", "B.dat"}));
        QCOMPARE(shown.Legend, (QStringList{"B.dat", "A.dat", "C.dat"}));
        QCOMPARE(shown.Config,
                 "Процессоров : 2 | Шин : 1 | Задачи : " + Child<QLabel>(*Window, "tasksLabel")->text());
        QVERIFY(Window->LastRun());
        QCOMPARE(shown.Total,
                 "Общее время решения: " + QString::number(Window->LastRun()->TotalTime()) + " МТ");
        // The priorities the dialog accepted are the main window's, and the run's.
        QCOMPARE(Window->Priorities()[1], 2);
        QCOMPARE(Window->Priorities()[3], 1);
        QCOMPARE(Window->LastRunTables().SlotNames, (std::vector<std::string>{"C.dat", "A.dat", "B.dat"}));
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());

        // Opening other tasks leaves the run: the action shows it again, as it was.
        Open(*Window, {Data + "twonode.dat"});
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        TShown again;
        WhenModal([&](QWidget* diagram) {
            again = Watch(Window->timeDiagramWindow(), diagram);
            diagram->close();
        });
        Child<QAction>(*Window, "timeDiagramAction")->trigger();
        QVERIFY(again.Seen);
        QCOMPARE(again.Legend, shown.Legend);
        QCOMPARE(again.Tasks, shown.Tasks);
        QCOMPARE(again.Total, shown.Total);
    }

    // The next run destroys the last one: one task now, one legend row, its own tables.
    void aSecondRunReplacesTheFirst() {
        Open(*Window, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        RunAndWatch(*Window);
        QCOMPARE(int(Window->LastRun()->TaskCount()), 3);
        Open(*Window, {Data + "twonode.dat"});
        const TShown shown = RunAndWatch(*Window);
        QVERIFY(shown.Seen);
        QCOMPARE(int(Window->LastRun()->TaskCount()), 1);
        QCOMPARE(int(Window->LastRun()->TotalTime()), 18);
        QCOMPARE(Window->timeDiagramWindow()->System(), Window->LastRun());
        QCOMPARE(shown.Legend, QStringList{"twonode.dat"});
        QCOMPARE(shown.Tasks, QStringList{"twonode.dat"});
        QCOMPARE(shown.NodeTasks, (QStringList{"twonode.dat", "twonode.dat"}));
        QCOMPARE(shown.Total, QString("Общее время решения: 18 МТ"));
    }

    // A task file deleted or spoiled after it was opened: the one message with the reader's reason under it,
    // no diagram, and the main window goes on.
    void changedTaskFileEndsInTheMessageAndItsReason_data() {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("deleted") << true << "Не удалось открыть файл задачи: файл не найден: ";
        QTest::newRow("emptied") << false << QString();
    }
    void changedTaskFileEndsInTheMessageAndItsReason() {
        QFETCH(bool, deleted);
        QFETCH(QString, reason);
        TTempFolder dir;
        const QString path = dir.filePath("A.dat");
        QVERIFY(QFile::copy(Data + "A.dat", path));
        Open(*Window, {path});
        RunAndWatch(*Window);
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        if (deleted) {
            QVERIFY(QFile::remove(path));
        } else {
            QFile file(path);
            QVERIFY(file.setPermissions(file.permissions() | QFileDevice::WriteOwner));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }

        QString message, shownReason;
        bool diagramShown = false;
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* box) {
                    diagramShown = box == Window->timeDiagramWindow();
                    if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
                        message = messageBox->text();
                        shownReason = messageBox->informativeText();
                        QCOMPARE(messageBox->icon(), QMessageBox::Critical);
                    }
                    box->close();
                },
                dialog);
            QTest::mouseClick(Child<QPushButton>(*Window->runDialog(), "okButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        // The reason names the file, after what the reader found.
        QVERIFY2(shownReason.endsWith(": " + path), qPrintable(shownReason));
        if (!reason.isEmpty())
            QCOMPARE(shownReason, reason + path);
        QVERIFY(!diagramShown);
        QCOMPARE(message, QString(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач."));
        QVERIFY(!Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        QVERIFY(!Window->LastRun());
        QVERIFY(!Window->timeDiagramWindow()->System());

        // Usable: another task set runs and is shown.
        Open(*Window, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Window).Seen);
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
    }

    // A file changed after it was opened: "Да" runs it as it is then.
    void aFileChangedAfterOpeningRunsAsItIsThen() {
        TTempFolder dir;
        const QString path = dir.filePath("task.dat");
        QVERIFY(QFile::copy(Data + "C.dat", path));
        Open(*Window, {path});
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(Data + "twonode.dat", path));
        const TShown shown = RunAndWatch(*Window);
        QVERIFY(shown.Seen);
        QCOMPARE(shown.NodeTasks, (QStringList{"task.dat", "task.dat"}));
        QCOMPARE(shown.Total, QString("Общее время решения: 18 МТ"));
    }

    // "Нет" after a completed run discards it.
    void cancelledRunDisablesTheDiagram() {
        Open(*Window, {Data + "C.dat"});
        QVERIFY(RunAndWatch(*Window).Seen);
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        WhenModal([&](QWidget*) {
            QTest::mouseClick(Child<QPushButton>(*Window->runDialog(), "cancelButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        QVERIFY(!Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        QVERIFY(!Window->LastRun());
        QVERIFY(!Window->timeDiagramWindow()->System());
    }

  private:
    MainWindow* Window = nullptr;
};

QTEST_MAIN(TimeDiagramRunTest)
#include "TimeDiagramRunTest.moc"
