// mvs-cli render and picture with no display draw what the windows show and save for print, pixel for pixel.
#include "GraphWindow.h"
#include "RunCli.h"
#include "RunTables.h"
#include "TaskSet.h"
#include "TempFolder.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

// The trailing slash is joined to the macro at compile time, so a bare file name can be appended
// directly.
const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// What mvs-cli said when it failed, empty when it succeeded; run with no display and no platform chosen.
QString CliFailure(const QStringList& Args) {
    std::vector<std::string> args;
    for (const QString& arg : Args)
        args.push_back(arg.toStdString());
    const TCliResult result = RunCli(args, true);
    // The error text is returned rather than a bool so that comparing it with an empty string
    // prints what the program said. The prefix keeps a failure from looking like success when
    // nothing was written to the error stream.
    return result.Exit == 0 ? QString() : "mvs-cli failed: " + QString::fromStdString(result.Err);
}

// QImage treats pictures of different pixel formats as unequal, so both sides of a comparison are
// brought to one format without alpha first.
QImage Rgb(const QImage& Image) {
    return Image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A picture is made twice from the same settings, by the mvs-cli process into a temporary folder
// and by a window in this process. For the screen style the window's widget is grabbed. For print
// the window's own save action writes a second file.
class CliPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void RenderIsTheTimeDiagramWindowsPicture_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<bool>("print");
        QTest::newRow("scale 1") << 1 << false << false;
        QTest::newRow("scale 4 with waiting") << 4 << true << false;
        QTest::newRow("scale 2 with waiting, for print") << 2 << true << true;
    }
    void RenderIsTheTimeDiagramWindowsPicture() {
        QFETCH(int, scale);
        QFETCH(bool, wait);
        QFETCH(bool, print);
        const QStringList files = {"forkjoin.dat", "pipeline.dat", "unequal.dat"};
        TTempFolder dir;
        // These arguments must stay in step with the system built below: 4 processors, 2 buses,
        // strategy 2 as StrategyMostSuccessors, and priorities 3,1,2 for tasks 1 to 3.
        QStringList args = {"render",
                            "--cpus",
                            "4",
                            "--buses",
                            "2",
                            "--strategy",
                            "2",
                            "--priorities",
                            "3,1,2",
                            "--scale",
                            QString::number(scale),
                            "--out",
                            dir.filePath("d.png")};
        if (wait)
            args << "--wait";
        if (print)
            args << "--style"
                 << "print";
        for (const QString& file : files)
            args << Examples + file;
        QCOMPARE(CliFailure(args), QString());

        std::vector<std::string> paths;
        for (const QString& file : files)
            paths.push_back((Examples + file).toStdString());
        mvs::TTaskPriorities priorities = mvs::DefaultTaskPriorities();
        // Task numbers start at 1 here, so the first value of "3,1,2" goes to index 1 and index 0
        // keeps its default.
        priorities[1] = 3;
        priorities[2] = 1;
        priorities[3] = 2;
        // The window is handed a pointer to this system, so the system is declared before the
        // window and outlives it.
        mvs::TDecisionSystem system(4, 2, mvs::StrategyMostSuccessors, mvs::ReadTaskSet(paths, false),
                                    priorities);
        system.Run();
        const mvs::TRunTables tables = mvs::MakeRunTables(system, priorities);
        QStringList names;
        for (const std::string& name : tables.SlotNames)
            names << QString::fromStdString(name);
        TimeDiagramWindow form;
        form.SetSystem(&system);
        form.PublishConfiguration({4, 2}, mvs::ReadTaskSet(paths, false), names);
        form.PublishResults(tables);
        Child<QSlider>(form, "scaleSlider")->setValue(scale);
        Child<QCheckBox>(form, "waitingCheckBox")->setChecked(wait);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!print) {
            // No size is given to render, so this also checks that the scale and the run alone
            // lead both sides to the same dimensions.
            QCOMPARE(Rgb(QImage(dir.filePath("d.png"))),
                     Rgb(Child<QWidget>(form, "diagramPaintBox")->grab().toImage()));
            return;
        }
        // "Для печати" in the window's save dialog.
        form.ChoosePictureFile = [&] {
            return TPictureChoice(dir.filePath("w.png"), mvs::TPictureStyle::Print);
        };
        Child<QAction>(form, "savePictureAction")->trigger();
        QCOMPARE(Rgb(QImage(dir.filePath("d.png"))), Rgb(QImage(dir.filePath("w.png"))));
    }

    void PictureIsTheGraphWindowsPicture_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("screen") << false;
        QTest::newRow("for print") << true;
    }
    void PictureIsTheGraphWindowsPicture() {
        QFETCH(bool, print);
        GraphWindow form;
        form.SetTasks(mvs::ListTaskFiles({(Examples + "graph30.dat").toStdString()}), 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
        // The size is read once the window is exposed and the critical path switched on, because
        // mvs-cli has no window to take it from and must be told it through --size.
        const QSize size = Child<QWidget>(form, "pictureBox")->size();
        TTempFolder dir;
        QStringList args = {"picture",
                            "--crit",
                            "--size",
                            QString("%1x%2").arg(size.width()).arg(size.height()),
                            "--out",
                            dir.filePath("g.png"),
                            Examples + "graph30.dat"};
        if (print)
            args << "--style"
                 << "print";
        QCOMPARE(CliFailure(args), QString());
        // The screen picture needs no save from the window. For print, the widget on the screen
        // has the wrong style, so the comparison goes through a saved file.
        if (!print) {
            QCOMPARE(Rgb(QImage(dir.filePath("g.png"))),
                     Rgb(Child<QWidget>(form, "pictureBox")->grab().toImage()));
            return;
        }
        form.ChoosePictureFile = [&] {
            return TPictureChoice(dir.filePath("w.png"), mvs::TPictureStyle::Print);
        };
        Child<QAction>(form, "savePictureAction")->trigger();
        QCOMPARE(Rgb(QImage(dir.filePath("g.png"))), Rgb(QImage(dir.filePath("w.png"))));
    }
};

QTEST_MAIN(CliPictureTest)
#include "CliPictureTest.moc"
