// The main window's graph picture command hands the open tasks to the graph window and shows it.
#include "DrawGrafUnit.h"
#include "MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Opens task files in the main window, triggers the graph picture command and checks what the
// graph window was given. The data rows pair the chosen paths with the number of tasks expected to
// be in use. The graph window is modal, so a timer set beforehand looks at it and closes it, and
// its contents are compared after the command returns.
const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/drawgraf/");
const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

} // namespace

class DrawFormActionTest : public QObject {
    Q_OBJECT
  private slots:
    void TheGridHoldsTheTasksInUse_data();
    void TheGridHoldsTheTasksInUse();
};

void DrawFormActionTest::TheGridHoldsTheTasksInUse_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << QStringList{Data + "three.dat"} << 1;
    QTest::newRow("two") << QStringList{Data + "branches.dat", Data + "three.dat"} << 2;
    // Only the first eight files chosen are in use.
    QStringList nine;
    for (const char* name : {"F1.dat", "chain.dat", "diamond.dat", "fanout.dat", "forkjoin.dat",
                             "graph30.dat", "pipeline.dat", "tree.dat", "unequal.dat"})
        nine << Examples + name;
    // Nine paths go in and eight rows are expected; the test compares by row, so the last one,
    // unequal.dat, must be the one left out.
    QTest::newRow("nine") << nine << 8;
}

void DrawFormActionTest::TheGridHoldsTheTasksInUse() {
    QFETCH(QStringList, paths);
    QFETCH(int, rows);
    TMainForm main;
    // Replaces the file dialog, so the click below opens these paths without waiting for a user.
    main.ChooseTaskFiles = [paths] { return paths; };
    QTest::mouseClick(main.OpenBitBtn, Qt::LeftButton);
    QVERIFY(main.DrawFormAction->isEnabled());

    TDrawForm* form = main.DrawForm();
    bool shown = false;
    // Queued before the command, because trigger() does not return while the window is open. The
    // modal loop runs this, and the click has to end that loop.
    QTimer::singleShot(0, form, [&] {
        shown = form->isVisible();
        form->Button1->click();
    });
    main.DrawFormAction->trigger();
    QVERIFY2(shown, "shown modally");
    QCOMPARE(form->FileNameStringGrid->rowCount(), rows);
    for (int row = 0; row < rows; ++row) {
        // Column 0 holds the path as chosen and column 1 the bare file name, in the order of
        // choice.
        QCOMPARE(form->FileNameStringGrid->item(row, 0)->text(), paths[row]);
        QCOMPARE(form->FileNameStringGrid->item(row, 1)->text(), QFileInfo(paths[row]).fileName());
    }
    QCOMPARE(form->TaskComboBox->count(), rows);
    QCOMPARE(form->TaskComboBox->currentText(), QFileInfo(paths[0]).fileName());
}

QTEST_MAIN(DrawFormActionTest)
#include "DrawFormActionTest.moc"
