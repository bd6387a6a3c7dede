// The note of reading remarks in the main window, the graph window and the task editor: shown when a file
// with slips is opened, in the window and not in a box, with the remarks check gives.
#include "GraphWindow.h"
#include "MainWindow.h"
#include "TaskEditorWindow.h"
#include "Widgets.h"

#include "EditableGraph.h"
#include "ReadingNote.h"
#include "TaskFile.h"
#include "TaskSet.h"
#include "Translation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fstream>

using namespace mvs;

namespace {

// A double blank: row 1 reads 0 0 2 and goes on; the times lack one.
const char* SlipText = "3\r\n0  2 3\r\n0 0 1\r\n0 0 0\r\n10 20\r\n";
const char* CleanText = "3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n";

QString Write(const QTemporaryDir& Dir, const QString& Name, const char* Text) {
    const QString path = Dir.filePath(Name);
    std::ofstream(path.toStdString(), std::ios::binary) << Text;
    return path;
}

// The note shows the remarks check gives for the file, each as one line, under the file's name.
void ExpectNoteOf(QWidget& Window, const QString& Path) {
    auto* note = Child<ReadingNote>(Window, "readingNote");
    QVERIFY(note->isVisible());
    const QString text = Child<QLabel>(Window, "readingNoteLabel")->text();
    QVERIFY2(text.contains(QFileInfo(Path).fileName()), qPrintable(text));
    const std::vector<TReadingRemark> remarks = CheckTaskFile(Path.toStdString());
    QCOMPARE(remarks.size(), size_t(3));
    for (const TReadingRemark& remark : remarks)
        QVERIFY2(text.contains(ModelText(RemarkText(remark))), qPrintable(text));
    // A note, not a box: nothing waits for an answer.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

} // namespace

class ReadingNoteTest : public QObject {
    Q_OBJECT
  private slots:
    void theMainWindowNotesTheOpenedFilesWithRemarks() {
        QTemporaryDir dir;
        const QString slip = Write(dir, "slip.dat", SlipText), clean = Write(dir, "clean.dat", CleanText);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* note = Child<ReadingNote>(window, "readingNote");
        QVERIFY(!note->isVisible());

        window.ChooseTaskFiles = [&] { return QStringList{clean, slip}; };
        QTest::mouseClick(Child<QPushButton>(window, "openButton"), Qt::LeftButton);
        ExpectNoteOf(window, slip);
        QVERIFY(!Child<QLabel>(window, "readingNoteLabel")->text().contains("clean.dat"));
        // The files are open as ever: the note keeps nothing from the work.
        QCOMPARE(window.LoadedTaskCount(), uint8_t(2));
        QVERIFY(Child<QPushButton>(window, "modelButton")->isEnabled());

        QTest::mouseClick(Child<QToolButton>(window, "readingNoteCloseButton"), Qt::LeftButton);
        QVERIFY(!note->isVisible());
        QTest::mouseClick(Child<QPushButton>(window, "openButton"), Qt::LeftButton);
        QVERIFY(note->isVisible());
        window.ChooseTaskFiles = [&] { return QStringList{clean}; };
        QTest::mouseClick(Child<QPushButton>(window, "openButton"), Qt::LeftButton);
        QVERIFY(!note->isVisible());
    }

    void theGraphWindowNotesTheChosenTask() {
        QTemporaryDir dir;
        const QString slip = Write(dir, "slip.dat", SlipText), clean = Write(dir, "clean.dat", CleanText);
        GraphWindow window;
        window.SetTasks(ListTaskFiles({slip.toStdString(), clean.toStdString()}), 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ExpectNoteOf(window, slip);
        // The picture is the graph as read: the double blank lost arc 1 -> 2.
        QCOMPARE(window.ShownTask()->Graph.Nodes[2].PredCount, 0);

        Child<QComboBox>(window, "taskComboBox")->setCurrentText("clean.dat");
        QVERIFY(!Child<ReadingNote>(window, "readingNote")->isVisible());
        Child<QComboBox>(window, "taskComboBox")->setCurrentText("slip.dat");
        QVERIFY(Child<ReadingNote>(window, "readingNote")->isVisible());
    }

    void theEditorNotesTheOpenedFile() {
        QTemporaryDir dir;
        const QString slip = Write(dir, "slip.dat", SlipText), clean = Write(dir, "clean.dat", CleanText);
        TaskEditorWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!Child<ReadingNote>(window, "readingNote")->isVisible());
        QVERIFY(window.OpenFile(slip));
        ExpectNoteOf(window, slip);
        // The nodes are placed on the room the note leaves to the canvas.
        QCoreApplication::processEvents();
        const QWidget* canvas = Child<QWidget>(window, "canvas");
        for (const TEditorNode& node : window.Graph().Nodes())
            QVERIFY2(node.Y + 20 <= canvas->height(),
                     qPrintable(QString("node at %1 in a canvas %2 high").arg(node.Y).arg(canvas->height())));
        QVERIFY(window.OpenTask(ReadTask(clean.toStdString())));
        QVERIFY(!Child<ReadingNote>(window, "readingNote")->isVisible());
    }

    void aLongListIsCutWithTheCountOfTheRest() {
        ReadingNote note;
        std::vector<TReadingRemark> remarks;
        for (int k = 1; k <= ReadingNote::ShownRemarks + 5; ++k)
            remarks.push_back({2, k, TMessageId::RemarkExtraBlank});
        note.ShowRemarks({{"many.dat", remarks}, {"clean.dat", {}}});
        const QStringList lines = note.Text().split('\n');
        QCOMPARE(lines.size(), 1 + ReadingNote::ShownRemarks + 1);
        QVERIFY2(lines.back().contains("5"), qPrintable(lines.back()));
        QVERIFY(!note.Text().contains("clean.dat"));
    }
};

QTEST_MAIN(ReadingNoteTest)
#include "ReadingNoteTest.moc"
