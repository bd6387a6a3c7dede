// The main window's graph picture command hands the open tasks to the graph window and shows it.
#include "GraphWindow.h"
#include "MainWindow.h"
#include "Widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Opens task files in the main window, triggers the graph window command and checks which tasks
// arrived there. The data rows pair the chosen paths with the number of tasks expected to be in
// use. The window is modal, so a timer set beforehand notes that it is visible and closes it; its
// task set, its combo box and the task it shows are then read from the closed window.
const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/drawgraf/");
const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

} // namespace

class GraphWindowActionTest : public QObject {
    Q_OBJECT
  private slots:
    void TheWindowHoldsTheTasksInUse_data();
    void TheWindowHoldsTheTasksInUse();
};

void GraphWindowActionTest::TheWindowHoldsTheTasksInUse_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << QStringList{Data + "three.dat"} << 1;
    QTest::newRow("two") << QStringList{Data + "branches.dat", Data + "three.dat"} << 2;
    // Only the first eight files chosen are in use.
    QStringList nine;
    for (const char* name : {"F1.dat", "chain.dat", "diamond.dat", "fanout.dat", "forkjoin.dat",
                             "graph30.dat", "pipeline.dat", "tree.dat", "unequal.dat"})
        nine << Examples + name;
    // The ninth path, unequal.dat, must be dropped: the loop in the test compares the first eight
    // in the order they were chosen.
    QTest::newRow("nine") << nine << 8;
}

void GraphWindowActionTest::TheWindowHoldsTheTasksInUse() {
    QFETCH(QStringList, paths);
    QFETCH(int, rows);
    MainWindow main;
    // Stands in for the file dialog, so the click on the open button needs no user.
    main.ChooseTaskFiles = [paths] { return paths; };
    QTest::mouseClick(Child<QPushButton>(main, "openButton"), Qt::LeftButton);
    QVERIFY(Child<QAction>(main, "graphWindowAction")->isEnabled());

    GraphWindow* form = main.graphWindow();
    bool shown = false;
    // Has to be queued before the trigger, which blocks until the window is closed. It runs inside
    // the modal loop, and without its click the test would hang there.
    QTimer::singleShot(0, form, [&] {
        shown = form->isVisible();
        Child<QPushButton>(*form, "closeButton")->click();
    });
    Child<QAction>(main, "graphWindowAction")->trigger();
    QVERIFY2(shown, "shown modally");
    QCOMPARE(form->Tasks().Count(), rows);
    for (int row = 0; row < rows; ++row) {
        // Source keeps the whole path as chosen, while Name is the file name alone.
        QCOMPARE(QString::fromStdString(form->Tasks().Tasks[row].Source), paths[row]);
        QCOMPARE(QString::fromStdString(form->Tasks().Tasks[row].Name), QFileInfo(paths[row]).fileName());
    }
    QCOMPARE(Child<QComboBox>(*form, "taskComboBox")->count(), rows);
    QCOMPARE(Child<QComboBox>(*form, "taskComboBox")->currentText(), QFileInfo(paths[0]).fileName());
    // Shown on the first task, read from its file.
    QVERIFY(form->ShownTask());
    // The source identifies the task being drawn, so this ties the picture to the first file and
    // not just to the first combo box entry.
    QCOMPARE(form->ShownTask()->Source, paths[0].toStdString());
}

QTEST_MAIN(GraphWindowActionTest)
#include "GraphWindowActionTest.moc"
