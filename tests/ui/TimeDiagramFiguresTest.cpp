// Speedup and efficiency on the "Временные характеристики" page, under the task set times.
#include "TempFolder.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include "RunTables.h"
#include "TaskSet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <fstream>

using namespace mvs;

namespace {

// A task file of the given lines with CR LF ends.
std::string WriteTask(const TTempFolder& Dir, const QString& Name, const QStringList& Lines) {
    const std::string path = Dir.filePath(Name).toStdString();
    // Binary mode keeps each "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
    std::ofstream file(path, std::ios::binary);
    for (const QString& line : Lines)
        file << line.toStdString() << "\r\n";
    // The stream closes as it goes out of scope here, so the lines are on disk before the caller
    // reads the file.
    return path;
}

// The label of the times grid in the cell left of Value.
QLabel* CaptionOf(QLabel* Value) {
    // The grid has to be the first item of the page's layout; with a widget or another kind of
    // layout there the cast gives null.
    auto* grid = qobject_cast<QGridLayout*>(Value->parentWidget()->layout()->itemAt(0)->layout());
    if (!grid)
        return nullptr;
    int row = 0, column = 0, rows = 0, columns = 0;
    // Fills all four numbers, though only the cell is used; the spans are ignored.
    grid->getItemPosition(grid->indexOf(Value), &row, &column, &rows, &columns);
    return qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
}

} // namespace

// One test checks the numbers of a real run without showing the window, the other the captions and
// the laid-out order of a window that has no run.
class TimeDiagramFiguresTest : public QObject {
    Q_OBJECT
  private slots:
    void FiguresOfTheRunShownWithTwoDecimals_data() {
        QTest::addColumn<int>("cpus");
        // Kept as text so that the rounding and the trailing zeros are compared too.
        QTest::addColumn<QString>("speedup");
        QTest::addColumn<QString>("efficiency");
        // Two tasks of 18 and 47 ticks on one processor: 65 ticks in all.
        QTest::newRow("one processor") << 1 << "1.00"
                                       << "1.00";
        // The figures fit a run of 48 ticks: 65 / 48 = 1.354, shown as 1.35, and 1.354 / 3 =
        // 0.451, shown as 0.45.
        QTest::newRow("three processors") << 3 << "1.35"
                                          << "0.45";
    }
    void FiguresOfTheRunShownWithTwoDecimals() {
        QFETCH(int, cpus);
        QFETCH(QString, speedup);
        QFETCH(QString, efficiency);
        TTempFolder dir;
        // 5 + 7 ticks of work, and the transfer of 3 counted twice, as output and as input: 12 + 6
        // = 18.
        const std::string two = WriteTask(dir, "two.dat", {"2", "0 3", "0 0", "5 7"});
        // 10 + 20 + 5 ticks of work and the transfers 2, 3 and 1 counted twice: 35 + 12 = 47.
        const std::string three = WriteTask(dir, "three.dat", {"3", "0 2 3", "0 0 1", "0 0 0", "10 20 5"});
        TTaskPriorities priorities = DefaultTaskPriorities();
        // Swaps the two tasks' priorities, so the order of the files is not the order of priority.
        priorities[1] = 2;
        priorities[2] = 1;
        TDecisionSystem system(uint8_t(cpus), 1, StrategyMaxTime, ReadTaskSet({two, three}, false),
                               priorities);
        system.Run();
        TimeDiagramWindow form;
        form.PublishResults(MakeRunTables(system, priorities));
        // Expected in both rows: the one-processor time does not depend on cpus.
        QCOMPARE(Child<QLabel>(form, "oneProcessorTimeLabel")->text(), QString("65 MT"));
        QCOMPARE(Child<QLabel>(form, "speedupLabel")->text(), speedup);
        QCOMPARE(Child<QLabel>(form, "efficiencyLabel")->text(), efficiency);
    }

    void FiguresStandUnderTheTaskSetTimes() {
        TimeDiagramWindow form;
        QCOMPARE(Child<QLabel>(form, "speedupLabel")->parentWidget(),
                 Child<QLabel>(form, "unlimitedTimeLabel")->parentWidget());
        // Captions are found by grid cell, so they can be checked before the window is shown.
        QCOMPARE(CaptionOf(Child<QLabel>(form, "unlimitedTimeLabel"))->text(),
                 QString("при \"неограниченных\" аппаратных ресурсах :"));
        QCOMPARE(CaptionOf(Child<QLabel>(form, "speedupLabel"))->text(), QString("Ускорение :"));
        QCOMPARE(CaptionOf(Child<QLabel>(form, "efficiencyLabel"))->text(), QString("Эффективность :"));
        form.resize(836, 549);
        form.show();
        Child<QCheckBox>(form, "informationCheckBox")->setChecked(true);
        // The page must be the current one, in an opened panel, for its layout to give the labels
        // their real positions.
        Child<QTabWidget>(form, "infoPages")->setCurrentWidget(Child<QWidget>(form, "timesPage"));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // x() and y() are relative to the parent, which these labels were found to share above, so
        // they compare directly.
        QCOMPARE(Child<QLabel>(form, "speedupLabel")->x(), Child<QLabel>(form, "unlimitedTimeLabel")->x());
        QVERIFY(Child<QLabel>(form, "speedupLabel")->y() > Child<QLabel>(form, "unlimitedTimeLabel")->y());
        QVERIFY(Child<QLabel>(form, "efficiencyLabel")->y() > Child<QLabel>(form, "speedupLabel")->y());
        for (QLabel* value : {Child<QLabel>(form, "speedupLabel"), Child<QLabel>(form, "efficiencyLabel")})
            QVERIFY(!value->accessibleName().isEmpty());
    }
};

// Supplies the application object that widgets need; the moc file follows because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(TimeDiagramFiguresTest)
#include "TimeDiagramFiguresTest.moc"
