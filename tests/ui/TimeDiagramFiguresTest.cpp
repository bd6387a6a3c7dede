// Speedup and efficiency on the "Временные характеристики" page, under the task set times.
#include "TimeDiagramFormUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// A task file of the given lines with CR LF ends.
std::string WriteTask(const QTemporaryDir& Dir, const QString& Name, const QStringList& Lines) {
    const std::string path = Dir.filePath(Name).toStdString();
    std::ofstream file(path, std::ios::binary);
    for (const QString& line : Lines)
        file << line.toStdString() << "\r\n";
    return path;
}

// The label of the times grid in the cell left of Value.
QLabel* CaptionOf(QLabel* Value) {
    auto* grid = qobject_cast<QGridLayout*>(Value->parentWidget()->layout()->itemAt(0)->layout());
    if (!grid)
        return nullptr;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(Value), &row, &column, &rows, &columns);
    return qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
}

} // namespace

class TimeDiagramFiguresTest : public QObject {
    Q_OBJECT
  private slots:
    void FiguresOfTheRunShownWithTwoDecimals_data() {
        QTest::addColumn<int>("cpus");
        QTest::addColumn<QString>("speedup");
        QTest::addColumn<QString>("efficiency");
        // Two tasks of 18 and 47 ticks on one processor: 65 ticks in all.
        QTest::newRow("one processor") << 1 << "1.00"
                                       << "1.00";
        QTest::newRow("three processors") << 3 << "1.35"
                                          << "0.45";
    }
    void FiguresOfTheRunShownWithTwoDecimals() {
        QFETCH(int, cpus);
        QFETCH(QString, speedup);
        QFETCH(QString, efficiency);
        QTemporaryDir dir;
        const std::string two = WriteTask(dir, "two.dat", {"2", "0 3", "0 0", "5 7"});
        const std::string three = WriteTask(dir, "three.dat", {"3", "0 2 3", "0 0 1", "0 0 0", "10 20 5"});
        TTaskPriorities priorities = DefaultTaskPriorities();
        priorities[1] = 2;
        priorities[2] = 1;
        TDecisionSystem system(cpus, 1, 2, StrategyMaxTime, {two, three}, priorities);
        system.PreliminaryPass();
        system.MainPass();
        TTimeDiagramForm form;
        form.PublishResults(system, {"three.dat", "two.dat"});
        QCOMPARE(form.Label21->text(), QString("65 MT"));
        QCOMPARE(form.Label25->text(), speedup);
        QCOMPARE(form.Label27->text(), efficiency);
    }

    void FiguresStandUnderTheTaskSetTimes() {
        TTimeDiagramForm form;
        QCOMPARE(form.Label25->parentWidget(), form.Label23->parentWidget());
        QCOMPARE(CaptionOf(form.Label23)->text(), QString("при \"неограниченных\" аппаратных ресурсах :"));
        QCOMPARE(CaptionOf(form.Label25)->text(), QString("Ускорение :"));
        QCOMPARE(CaptionOf(form.Label27)->text(), QString("Эффективность :"));
        form.resize(836, 549);
        form.show();
        form.CheckBox2Click();
        form.PageControl1->setCurrentWidget(form.TabSheet3);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Label25->x(), form.Label23->x());
        QVERIFY(form.Label25->y() > form.Label23->y());
        QVERIFY(form.Label27->y() > form.Label25->y());
        for (QLabel* value : {form.Label25, form.Label27})
            QVERIFY(!value->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TimeDiagramFiguresTest)
#include "TimeDiagramFiguresTest.moc"
