// mvs-cli render and picture with no display draw what the windows show, pixel for pixel.
#include "GraphWindow.h"
#include "RunCli.h"
#include "RunTables.h"
#include "TaskSet.h"
#include "TempFolder.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// What mvs-cli said when it failed, empty when it succeeded; run with no display and no platform chosen.
QString CliFailure(const QStringList& Args) {
    std::vector<std::string> args;
    for (const QString& arg : Args)
        args.push_back(arg.toStdString());
    const TCliResult result = RunCli(args, true);
    return result.Exit == 0 ? QString() : "mvs-cli failed: " + QString::fromStdString(result.Err);
}

QImage Rgb(const QImage& Image) {
    return Image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CliPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void RenderIsTheTimeDiagramWindowsPicture_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("wait");
        QTest::newRow("scale 1") << 1 << false;
        QTest::newRow("scale 4 with waiting") << 4 << true;
    }
    void RenderIsTheTimeDiagramWindowsPicture() {
        QFETCH(int, scale);
        QFETCH(bool, wait);
        const QStringList files = {"forkjoin.dat", "pipeline.dat", "unequal.dat"};
        TTempFolder dir;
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
        for (const QString& file : files)
            args << Examples + file;
        QCOMPARE(CliFailure(args), QString());

        std::vector<std::string> paths;
        for (const QString& file : files)
            paths.push_back((Examples + file).toStdString());
        mvs::TTaskPriorities priorities = mvs::DefaultTaskPriorities();
        priorities[1] = 3;
        priorities[2] = 1;
        priorities[3] = 2;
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
        QCOMPARE(Rgb(QImage(dir.filePath("d.png"))),
                 Rgb(Child<QWidget>(form, "diagramPaintBox")->grab().toImage()));
    }

    void PictureIsTheGraphWindowsPicture() {
        GraphWindow form;
        form.SetTasks(mvs::ListTaskFiles({(Examples + "graph30.dat").toStdString()}), 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
        const QSize size = Child<QWidget>(form, "pictureBox")->size();
        TTempFolder dir;
        QCOMPARE(
            CliFailure({"picture", "--crit", "--size", QString("%1x%2").arg(size.width()).arg(size.height()),
                        "--out", dir.filePath("g.png"), Examples + "graph30.dat"}),
            QString());
        QCOMPARE(Rgb(QImage(dir.filePath("g.png"))),
                 Rgb(Child<QWidget>(form, "pictureBox")->grab().toImage()));
    }
};

QTEST_MAIN(CliPictureTest)
#include "CliPictureTest.moc"
