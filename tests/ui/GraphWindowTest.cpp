// The graph picture: where balls, arcs and labels land in a rendered image, and the window's handlers.
#include "GraphWindow.h"
#include "GraphPainter.h"
#include "TaskFile.h"
#include "TempFolder.h"
#include "Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace mvs;

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/drawgraf/");
const QString FileErrorText = QStringLiteral(" Один из открытых .dat-файлов\r\nимеет недопустимые символы");
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Olive = qRgb(128, 128, 0);

std::unique_ptr<TTaskGraph> Load(const QString& Name) {
    return LoadTaskFile((Data + Name).toStdString());
}

QImage Render(const TTaskGraph& Graph, QSize Size) {
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    DrawGraph(Graph, canvas, Size, QFont());
    return image;
}

// Whether the ball of node K has its top left corner at Corner: every opaque pixel of it is in place.
bool BallAt(const QImage& Image, int K, QPoint Corner) {
    const QImage& ball = NodeImageList()[K - 1];
    for (int y = 0; y < ball.height(); ++y)
        for (int x = 0; x < ball.width(); ++x) {
            const QRgb pixel = ball.pixel(x, y);
            if (qAlpha(pixel) == 255 && Image.pixel(Corner + QPoint(x, y)) != (pixel | 0xff000000))
                return false;
        }
    return true;
}

int Count(const QImage& Image, QRgb Colour, QRect Area) {
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Image.pixel(x, y) == Colour;
    return count;
}

int Count(const QImage& Image, QRgb Colour) {
    return Count(Image, Colour, Image.rect());
}

// Text is smoothed against the black ground: a pure hue at any brightness.
bool IsLimeShade(QRgb Pixel) {
    return qRed(Pixel) == 0 && qBlue(Pixel) == 0 && qGreen(Pixel) > 0;
}
bool IsAquaShade(QRgb Pixel) {
    return qRed(Pixel) == 0 && qGreen(Pixel) > 0 && qBlue(Pixel) > 0;
}

int CountShades(const QImage& Image, bool (*Shade)(QRgb), QRect Area) {
    int count = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Shade(Image.pixel(x, y));
    return count;
}

QImage Picture(GraphWindow& Window) {
    return Child<QWidget>(Window, "pictureBox")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The files as the main window lists them, not read yet.
TTaskSet Listed(const QStringList& Paths) {
    std::vector<std::string> files;
    for (const QString& path : Paths)
        files.push_back(path.toStdString());
    return ListTaskFiles(files);
}

void ShowTasks(GraphWindow& Window, const QStringList& Names) {
    QStringList paths;
    for (const QString& name : Names)
        paths << Data + name;
    Window.SetTasks(Listed(paths), int(paths.size()));
}

// Runs Form modally, does Action once it is on screen and answers every message box with OK. Returns the
// texts of the messages; Closed tells whether the window closed by itself.
QStringList ExecAnswering(GraphWindow& Window, std::function<void()> Action, bool& Closed,
                          QStringList* Reasons = nullptr) {
    QStringList texts;
    int polls = 0;
    Closed = true;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            if (Reasons)
                *Reasons << box->informativeText();
            box->button(QMessageBox::Ok)->click();
        } else if (++polls > 250) { // a window that never closes ends the wait
            Closed = false;
            Window.reject();
        }
    });
    QTimer::singleShot(0, &Window, [&] {
        if (QTest::qWaitForWindowExposed(&Window))
            Action();
    });
    watch.start();
    Window.exec();
    QCoreApplication::processEvents(); // a message still queued would show now
    return texts;
}

// The window at the size it opens with and at its smallest.
QList<QSize> WindowSizes() {
    GraphWindow form;
    return {form.size(), form.minimumSize()};
}

// The bundled example of 30 nodes in 8 rows, listed as the main window hands it over.
void ShowGraph30(GraphWindow& Window) {
    Window.SetTasks(Listed({QStringLiteral(MVS_EXAMPLES "/graph30.dat")}), 1);
    Window.show();
}

} // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void NodesSitInRowsByLevel();
    void ALevelOfThreeSpreadsAcrossTheWidth();
    void ArcsBetweenMarkedNodesAreRedAndDashed();
    void LabelsHideTheLineBeneathThem();
    void AFiveDigitTimeIsWholeInTheRoomOfFour();
    void TheListHoldsTheOpenTasks();
    void APaintDrawsTheTaskAsRead();
    void EachShowingReadsTheFileAgain();
    void ATaskMadeInMemoryNeedsNoFile();
    void TheCriticalPathButtonAndAChangeOfTask();
    void AnUnknownNameLeavesThePictureBlack();
    void APaintSpreadsThePictureOverTheCurrentSize();
    void OnlyTheFirstTaskOfANameIsDrawn();
    void AnUnreadableFileClosesTheWindow_data();
    void AnUnreadableFileClosesTheWindow();
    void FailuresOfTheHandlersGiveTheSameMessage();
    void TheLargestExampleIsWholeAtEverySize();
    void CaptionsStayLeftOfTheirValues();
};

void GraphWindowTest::NodesSitInRowsByLevel() {
    // Five levels in 463 pixels: rows at 43, 136, 229, 322, 415; alone in its row at round(300 / 2) - 20.
    const auto graph = Load("chain5.dat");
    const QImage image = Render(*graph, QSize(300, 463));
    const int rows[] = {43, 136, 229, 322, 415};
    for (int k = 1; k <= 5; ++k)
        QVERIFY2(BallAt(image, k, QPoint(130 - 20, rows[k - 1] - 20)), qPrintable(QString("node %1").arg(k)));
    QVERIFY(!BallAt(image, 1, QPoint(130 - 20, 43 - 19)));
}

void GraphWindowTest::ALevelOfThreeSpreadsAcrossTheWidth() {
    // 1 -> 2, 3, 4 -> 5 on 718 pixels: step round(179.5) = 180 for the middle row, round(359) alone.
    const auto graph = Load("fork3.dat");
    const QImage image = Render(*graph, QSize(718, 300));
    struct {
        int k, x, y;
    } balls[] = {{1, 339, 50}, {2, 160, 150}, {3, 340, 150}, {4, 520, 150}, {5, 339, 250}};
    for (const auto& b : balls)
        QVERIFY2(BallAt(image, b.k, QPoint(b.x - 20, b.y - 20)), qPrintable(QString("node %1").arg(b.k)));
}

void GraphWindowTest::ArcsBetweenMarkedNodesAreRedAndDashed() {
    // A column 1 -> 2 -> 3 at x = 80, rows 50, 150, 250; nodes 1 and 2 marked, node 3 not.
    auto graph = Load("column.dat");
    graph->Nodes[1].InCriticalPath = 1;
    graph->Nodes[2].InCriticalPath = 1;
    const QImage image = Render(*graph, QSize(200, 300));

    // Between the balls and below the labels: rows 95..125 of the first arc, 195..225 of the second.
    const QRect first(76, 95, 9, 31), second(76, 195, 9, 31);
    QVERIFY(Count(image, Red, first) > 0);
    QCOMPARE(Count(image, Olive, first), 0);
    bool gap = false;
    for (int y = first.top(); y <= first.bottom(); ++y)
        gap = gap || Count(image, Black, QRect(first.left(), y, first.width(), 1)) == first.width();
    QVERIFY2(gap, "the critical arc is dashed");

    QCOMPARE(Count(image, Red, second), 0);
    for (int y = second.top(); y <= second.bottom(); ++y)
        QCOMPARE(Count(image, Olive, QRect(second.left(), y, second.width(), 1)), 2); // solid, 2 wide

    // Once node 2 is no longer marked, the first arc is olive too.
    graph->Nodes[2].InCriticalPath = 0;
    const QImage plain = Render(*graph, QSize(200, 300));
    QCOMPARE(Count(plain, Red), 0);
    QVERIFY(Count(plain, Olive, first) > 0);
}

void GraphWindowTest::LabelsHideTheLineBeneathThem() {
    // The label "88" of the arc 2 -> 3 starts at (75, 174) and covers the line at x = 80 on black.
    const auto graph = Load("column.dat");
    const QImage image = Render(*graph, QSize(200, 300));
    QFont font;
    font.setPointSize(8);
    const QFontMetrics metrics(font, &image);
    const QRect label(75, 174, metrics.horizontalAdvance("88"), metrics.height());
    QVERIFY(label.right() > 82);
    const QRect underLabel(78, label.top() + 1, 5, label.height() - 2);
    QCOMPARE(Count(image, Olive, underLabel), 0);
    QVERIFY(CountShades(image, IsAquaShade, label) > 0);
    QVERIFY(Count(image, Olive, underLabel.translated(0, label.height() + 4)) > 0);
}

void GraphWindowTest::AFiveDigitTimeIsWholeInTheRoomOfFour() {
    // One node of time 12345 at (80, 50) on 200 by 100: four digits would start at x = 100; all five are
    // drawn, ending where four would, the extra digit over the ball's rim.
    const auto graph = Load("bigtime.dat");
    const QImage image = Render(*graph, QSize(200, 100));
    QFont font;
    font.setPointSize(10);
    const QFontMetrics metrics(font, &image);
    const int extra = metrics.horizontalAdvance("12345") - metrics.horizontalAdvance("0000");
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsLimeShade(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(right < 100 + metrics.horizontalAdvance("0000"), "no nearer the next node than four digits");
    QVERIFY2(left < 100 - extra + metrics.horizontalAdvance("1"), "the first digit moved left");
    QVERIFY2(left >= 100 - extra, "no further left than one digit");
    QVERIFY2(right - left + 1 > metrics.horizontalAdvance("1234"), "five digits");
}

void GraphWindowTest::TheListHoldsTheOpenTasks() {
    GraphWindow form;
    const QStringList paths = {Data + "three.dat", Data + "branches.dat", Data + "chain5.dat"};
    form.SetTasks(Listed(paths), 2);
    QCOMPARE(form.Tasks().Count(), 2);
    QCOMPARE(form.Tasks().Tasks[0].Source, paths[0].toStdString());
    QCOMPARE(form.Tasks().Tasks[1].Name, std::string("branches.dat"));
    QVERIFY2(!form.ShownTask(), "nothing is read before the window shows");

    // The critical path drawn at the last showing stays chosen.
    form.show();
    QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
    form.hide();
    form.show();
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->count(), 2);
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->itemText(1), QString("branches.dat"));
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->currentText(), QString("three.dat"));
    QVERIFY2(form.CriticalPathShown(), "filling the list is no choice of task");
    QVERIFY(form.ShownTask());
    QCOMPARE(form.ShownTask()->Name, std::string("three.dat"));

    // The next showing lists the tasks handed over then.
    form.hide();
    form.SetTasks(Listed({Data + "chain5.dat"}), 1);
    form.show();
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->count(), 1);
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->currentText(), QString("chain5.dat"));
    QCOMPARE(form.ShownTask()->Graph.NodeCount, 5);
}

void GraphWindowTest::APaintDrawsTheTaskAsRead() {
    // Two tasks from files of their own; the first one's file goes while the window shows it.
    TTempFolder dir;
    const QString first = dir.filePath("first.dat"), second = dir.filePath("second.dat");
    QVERIFY(QFile::copy(Data + "three.dat", first));
    QVERIFY(QFile::copy(Data + "branches.dat", second));
    GraphWindow form;
    form.SetTasks(Listed({first, second}), 2);
    bool closed = false;
    QImage before, after, critical;
    QString maxTime;
    const QStringList messages = ExecAnswering(
        form,
        [&] {
            before = Picture(form);
            QVERIFY(QFile::remove(first));
            Child<QWidget>(form, "pictureBox")->repaint();
            after = Picture(form);
            // The critical path of the task in hand needs no file either.
            QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
            critical = Picture(form);
            maxTime = Child<QLabel>(form, "maxTimeLabel")->text();
            // Choosing a task reads its file: the second one is there, the first one no longer.
            Child<QComboBox>(form, "taskComboBox")->setCurrentIndex(1);
            Child<QComboBox>(form, "taskComboBox")->setCurrentIndex(0);
        },
        closed);
    QVERIFY(Count(before, Olive) > 0);
    QCOMPARE(after, before);
    QVERIFY(Count(critical, Red) > 0);
    QCOMPARE(maxTime, QString("47 MT"));
    QCOMPARE(messages, QStringList{FileErrorText});
    QVERIFY(closed);
}

void GraphWindowTest::EachShowingReadsTheFileAgain() {
    TTempFolder dir;
    const QString path = dir.filePath("task.dat");
    QVERIFY(QFile::copy(Data + "three.dat", path));
    GraphWindow form;
    form.SetTasks(Listed({path}), 1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.ShownTask()->Graph.NodeCount, 3);
    const QImage three = Picture(form);

    form.hide();
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::copy(Data + "chain5.dat", path));
    form.show();
    QCOMPARE(form.ShownTask()->Graph.NodeCount, 5);
    const QImage chain = Picture(form);
    QVERIFY(chain != three);
    const int x = RoundHalfEven(chain.width(), 2) - 20, y = RoundHalfEven(chain.height(), 5) - 50;
    QVERIFY(BallAt(chain, 1, QPoint(x - 20, y - 20)));
}

void GraphWindowTest::ATaskMadeInMemoryNeedsNoFile() {
    TTaskSet set;
    set.Tasks.push_back(MakeTask("memory", *Load("chain5.dat")));
    GraphWindow form;
    form.SetTasks(set, 1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->currentText(), QString("memory"));
    const QImage picture = Picture(form);
    const int x = RoundHalfEven(picture.width(), 2) - 20, y = RoundHalfEven(picture.height(), 5) - 50;
    QVERIFY(BallAt(picture, 1, QPoint(x - 20, y - 20)));
}

void GraphWindowTest::TheCriticalPathButtonAndAChangeOfTask() {
    GraphWindow form;
    ShowTasks(form, {"three.dat", "branches.dat"});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(Child<QLabel>(form, "statusPanel0")->text(), QString(" Максимальное время :"));
    QCOMPARE(Child<QLabel>(form, "statusPanel3")->text(), QString(" Минимальное время :"));
    QVERIFY(Count(Picture(form), Olive) > 0);
    QCOMPARE(Count(Picture(form), Red), 0);

    QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
    QVERIFY(form.CriticalPathShown());
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("47 MT"));
    QCOMPARE(Child<QLabel>(form, "minTimeLabel")->text(), QString("41 MT"));
    QVERIFY(Count(Picture(form), Red) > 0);

    // Closed and opened again: still the critical path, the panels as they were.
    QTest::mouseClick(Child<QPushButton>(form, "closeButton"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    form.show();
    QVERIFY(form.CriticalPathShown());
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("47 MT"));
    QVERIFY(Count(Picture(form), Red) > 0);

    // Another task: no critical path, empty values; then its own path.
    Child<QComboBox>(form, "taskComboBox")->setCurrentIndex(1);
    QVERIFY(!form.CriticalPathShown());
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString());
    QCOMPARE(Child<QLabel>(form, "minTimeLabel")->text(), QString());
    QCOMPARE(Count(Picture(form), Red), 0);
    QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("23 MT"));
    QCOMPARE(Child<QLabel>(form, "minTimeLabel")->text(), QString("16 MT"));
    // Only the arcs of 1 -> 2 -> 4 are red; the branch through node 3 stays olive.
    const QImage picture = Picture(form);
    QVERIFY(Count(picture, Red) > 0);
    QVERIFY(Count(picture, Olive) > 0);

    // Opened again on the first task with the critical path: the times are the first task's.
    form.hide();
    form.show();
    QCOMPARE(Child<QComboBox>(form, "taskComboBox")->currentText(), QString("three.dat"));
    QVERIFY(form.CriticalPathShown());
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("47 MT"));
    QCOMPARE(Child<QLabel>(form, "minTimeLabel")->text(), QString("41 MT"));
}

void GraphWindowTest::AnUnknownNameLeavesThePictureBlack() {
    GraphWindow form;
    ShowTasks(form, {"three.dat"});
    form.show();
    QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
    for (const QString& name : {QString("nothing.dat"), QString("THREE.DAT"), QString("three.da")}) {
        Child<QComboBox>(form, "taskComboBox")->setEditText(name);
        const QImage picture = Picture(form);
        QCOMPARE(Count(picture, Black), int(picture.width() * picture.height()));
        QVERIFY(!form.CriticalPathShown());
        QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("47 MT"));
        QCOMPARE(Child<QLabel>(form, "minTimeLabel")->text(), QString("41 MT"));
    }
    QVERIFY(form.isVisible());
}

void GraphWindowTest::APaintSpreadsThePictureOverTheCurrentSize() {
    // Node 1 of a chain of five, alone in the first row: at round(W / 2) - 20, round(H / 5) - 50.
    GraphWindow form;
    ShowTasks(form, {"chain5.dat"});
    form.show();
    QSet<int> widths;
    for (const QSize size : {QSize(718, 544), QSize(1000, 760), QSize(600, 500)}) {
        form.resize(size);
        QApplication::processEvents();
        const QImage picture = Picture(form);
        widths << picture.width();
        const int x = RoundHalfEven(picture.width(), 2) - 20, y = RoundHalfEven(picture.height(), 5) - 50;
        QVERIFY2(BallAt(picture, 1, QPoint(x - 20, y - 20)),
                 qPrintable(QString("%1 by %2").arg(size.width()).arg(size.height())));
    }
    QCOMPARE(widths.size(), 3);
}

void GraphWindowTest::OnlyTheFirstTaskOfANameIsDrawn() {
    // Two open tasks of the same name from different folders; the second one's file has gone.
    GraphWindow form;
    form.SetTasks(Listed({Data + "three.dat", Data + "gone/three.dat"}), 2);
    bool closed = false;
    int olive = 0;
    const QStringList messages = ExecAnswering(
        form,
        [&] {
            olive = Count(Picture(form), Olive);
            QTest::mouseClick(Child<QPushButton>(form, "closeButton"), Qt::LeftButton);
        },
        closed);
    QVERIFY(closed);
    QVERIFY(olive > 0);
    QCOMPARE(messages, QStringList());
}

void GraphWindowTest::AnUnreadableFileClosesTheWindow_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << "missing.dat"
                             << "файл не найден";
    QTest::newRow("no nodes") << "nonodes.dat" << QString();
}

// The fixed headline, and under it the reader's own reason: a missing file is not said to hold bad
// characters.
void GraphWindowTest::AnUnreadableFileClosesTheWindow() {
    QFETCH(QString, file);
    QFETCH(QString, cause);
    QString readersReason;
    try {
        ReadTask((Data + file).toStdString());
    } catch (const std::exception& error) {
        readersReason = QString::fromStdString(error.what());
    }
    QVERIFY(!readersReason.isEmpty());
    GraphWindow form;
    ShowTasks(form, {file});
    bool closed = false;
    QStringList reasons;
    const QStringList messages = ExecAnswering(
        form, [] {}, closed, &reasons);
    QVERIFY(closed);
    QCOMPARE(messages, QStringList{FileErrorText});
    QCOMPARE(reasons, QStringList{readersReason});
    QVERIFY(readersReason.contains(cause));
    QVERIFY(readersReason.contains(file));
    QVERIFY(!form.isVisible());
}

void GraphWindowTest::FailuresOfTheHandlersGiveTheSameMessage() {
    // The critical path of a task too long for the clock.
    {
        GraphWindow form;
        ShowTasks(form, {"overflow.dat"});
        bool closed = false;
        const QStringList messages = ExecAnswering(
            form, [&] { QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton); },
            closed);
        QVERIFY(closed);
        QCOMPARE(messages, QStringList{FileErrorText});
        QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString());
    }
    // A change to a task whose file has gone: one message although both the repaint and the load fail.
    {
        GraphWindow form;
        ShowTasks(form, {"three.dat", "missing.dat"});
        bool closed = false;
        const QStringList messages = ExecAnswering(
            form, [&] { Child<QComboBox>(form, "taskComboBox")->setCurrentIndex(1); }, closed);
        QVERIFY(closed);
        QCOMPARE(messages, QStringList{FileErrorText});
    }
}

void GraphWindowTest::TheLargestExampleIsWholeAtEverySize() {
    GraphWindow form;
    ShowGraph30(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QFont timeFont = Child<QWidget>(form, "pictureBox")->font();
    timeFont.setPointSize(GraphTimePointSize);
    for (const QSize size : WindowSizes()) {
        form.resize(size);
        QApplication::processEvents();
        const QImage picture = Picture(form);
        const QString at = QString("%1 by %2: ").arg(size.width()).arg(size.height());
        const QFontMetrics metrics(timeFont, &picture);
        const TGraphLayout layout = LayoutGraph(form.ShownTask()->Graph, picture.width(), picture.height());
        QCOMPARE(layout.Nodes.size(), std::size_t(30));
        for (const TNodeLayout& v : layout.Nodes) {
            const QPoint corner(v.PictureCorner.X, v.PictureCorner.Y);
            const QRect ball(corner, QSize(NodePictureSize, NodePictureSize));
            const QString node = at + QString("node %1").arg(v.Number);
            QVERIFY2(picture.rect().contains(ball), qPrintable(node));
            QVERIFY2(BallAt(picture, v.Number, corner), qPrintable(node));
            const QRect time(
                QPoint(v.TimeCorner.X, v.TimeCorner.Y),
                QSize(metrics.horizontalAdvance(QString::fromStdString(v.TimeLabel)), metrics.height()));
            QVERIFY2(picture.rect().contains(time), qPrintable(node + " time"));
        }
    }
}

void GraphWindowTest::CaptionsStayLeftOfTheirValues() {
    // With the times of the largest example shown: four digits and the unit.
    GraphWindow form;
    ShowGraph30(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(form, "maxTimeLabel")->text(), QString("1232 MT"));
    for (const QSize size : WindowSizes()) {
        form.resize(size);
        QApplication::processEvents();
        const QString at = QString("%1 by %2: ").arg(size.width()).arg(size.height());
        int right = 0;
        for (const char* panelName : {"statusPanel0", "maxTimeLabel", "statusPanel2", "statusPanel3",
                                      "minTimeLabel", "statusPanel5"}) {
            const QLabel* panel = Child<QLabel>(form, panelName);
            const QString name = at + panel->objectName();
            QVERIFY2(panel->geometry().left() > right, qPrintable(name + " overlaps the panel before it"));
            right = panel->geometry().right();
            const int frame = 2 * panel->frameWidth();
            QVERIFY2(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()) + frame,
                     qPrintable(name + " cuts its text off"));
        }
        QVERIFY2(right < Child<QStatusBar>(form, "statusBar")->width(),
                 qPrintable(at + "the last panel leaves the status bar"));
        QVERIFY(Child<QLabel>(form, "statusPanel0")->geometry().right() <
                Child<QLabel>(form, "maxTimeLabel")->geometry().left());
        QVERIFY(Child<QLabel>(form, "statusPanel3")->geometry().right() <
                Child<QLabel>(form, "minTimeLabel")->geometry().left());
    }
}

QTEST_MAIN(GraphWindowTest)
#include "GraphWindowTest.moc"
