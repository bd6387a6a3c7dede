// The course pack window: it writes the pack mvs-cli exercise writes, shows its progress, and a cancel or a
// refused class list leaves no folder.
#include "CoursePackWindow.h"
#include "MainWindow.h"
#include "TempFolder.h"
#include "Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Drives the course pack window through its named child widgets and judges it by its labels, its
// progress bar and what lies on disk. A test makes its own temporary folder, writes a class list
// there, lets Fill point the window at that list and at a pack folder, and starts the pack by a
// click or by makePack. Writing goes on after that call returns, so results are read only after
// packFinished; cancelling and refusing show in the window at once and need no such wait.
std::string ClassList(int Students) {
    std::string text = "id;name\r\n";
    for (int k = 1; k <= Students; ++k)
        text += "st" + std::to_string(k) + ";Студент " + std::to_string(k) + "\r\n";
    return text;
}

QStringList Entries(const QString& Folder) {
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Only types the two paths in. The class file need not exist yet, as long as it is there before
// the pack is started.
void Fill(CoursePackWindow& Window, const QString& ClassFile, const QString& Folder) {
    Child<QLineEdit>(Window, "classFileEdit")->setText(ClassFile);
    Child<QLineEdit>(Window, "folderEdit")->setText(Folder);
}

} // namespace

class CoursePackWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void WritesThePackWithItsProgress() {
        TTempFolder dir;
        CoursePackWindow window;
        Fill(window, dir.filePath("class.csv"), dir.filePath("pack"));
        dir.WriteRaw("class.csv", ClassList(3));
        // From and to are both 5, so the range leaves one value and the grades row checked below
        // is known beforehand.
        Child<QSpinBox>(window, "cpusFromSpinBox")->setValue(5);
        Child<QSpinBox>(window, "cpusToSpinBox")->setValue(5);
        // One spy serves all three runs: each wait needs a signal that arrives during that wait,
        // so an earlier run cannot satisfy a later one.
        QSignalSpy finished(&window, &CoursePackWindow::packFinished);
        QTest::mouseClick(Child<QPushButton>(window, "makeButton"), Qt::LeftButton);
        // The click has only started the writing. The disabled button keeps a second pack from
        // being started from the window meanwhile.
        QVERIFY(window.Writing());
        QVERIFY(!Child<QPushButton>(window, "makeButton")->isEnabled());
        QVERIFY(finished.wait(20000));
        QVERIFY(!window.Writing());
        // Progress counts students: three in the list, so the bar ends at 3 of 3.
        QCOMPARE(Child<QProgressBar>(window, "progressBar")->value(), 3);
        QCOMPARE(Child<QProgressBar>(window, "progressBar")->maximum(), 3);
        const QString result = Child<QLabel>(window, "resultLabel")->text();
        QVERIFY2(result.contains(QStringLiteral("заданий 3")), qPrintable(result));
        QVERIFY(QFile::exists(dir.filePath("pack/st2/sheet.pdf")));
        // The window's ranges reach the variants.
        QFile grades(dir.filePath("pack/grades.csv"));
        QVERIFY(grades.open(QIODevice::ReadOnly));
        QVERIFY(grades.readAll().contains("st1,Студент 1,st1/st1.dat,5,"));

        // The folder now exists: a second pack is refused unless the pack's files may be rewritten.
        QTest::mouseClick(Child<QPushButton>(window, "makeButton"), Qt::LeftButton);
        // This refusal is also reported through packFinished, unlike a bad class list, which
        // makePack turns down before it returns.
        QVERIFY(finished.wait(20000));
        QVERIFY(Child<QLabel>(window, "resultLabel")->text().contains(QStringLiteral("уже есть")));
        Child<QCheckBox>(window, "forceCheckBox")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(window, "makeButton"), Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        QVERIFY(Child<QLabel>(window, "resultLabel")->text().contains(QStringLiteral("заданий 3")));
    }

    void ACancelledPackLeavesNoFolder() {
        TTempFolder dir;
        dir.WriteRaw("class.csv", ClassList(300));
        {
            CoursePackWindow window;
            Fill(window, dir.filePath("class.csv"), dir.filePath("pack"));
            window.makePack();
            QVERIFY(window.Writing());
            QTest::mouseClick(Child<QPushButton>(window, "cancelButton"), Qt::LeftButton);
            // Writing ends for the window at the cancel click itself, with no wait for
            // packFinished in between.
            QVERIFY(!window.Writing());
            QVERIFY(Child<QPushButton>(window, "makeButton")->isEnabled());
            QVERIFY(Child<QLabel>(window, "resultLabel")->text().startsWith(QStringLiteral("Отменено")));
        }
        // The window waited for its thread: the half-made folder is gone with it.
        QCOMPARE(Entries(dir.path()), QStringList({"class.csv"}));
    }

    void ARefusedClassListIsShownAndWritesNothing() {
        TTempFolder dir;
        dir.WriteRaw("class.csv", "id,name\nok,A\n../out,B\n");
        CoursePackWindow window;
        Fill(window, dir.filePath("class.csv"), dir.filePath("pack"));
        window.makePack();
        QVERIFY(!window.Writing());
        const QString said = Child<QLabel>(window, "resultLabel")->text();
        QVERIFY2(said.contains(QStringLiteral("строка 3")) && said.contains(QStringLiteral("../out")),
                 qPrintable(said));
        // The valid first student gets nothing either: the list is refused as a whole, before the
        // pack folder is made.
        QCOMPARE(Entries(dir.path()), QStringList({"class.csv"}));
    }

    void TheMainWindowOpensIt() {
        MainWindow main;
        main.show();
        Child<QAction>(main, "coursePackAction")->trigger();
        auto* window = main.findChild<CoursePackWindow*>();
        QVERIFY(window && window->isVisible());
        // The second trigger must reuse the window made by the first, so the main window still has
        // one such child.
        Child<QAction>(main, "coursePackAction")->trigger();
        QCOMPARE(main.findChildren<CoursePackWindow*>().size(), 1);
    }
};

QTEST_MAIN(CoursePackWindowTest)
#include "CoursePackWindowTest.moc"
