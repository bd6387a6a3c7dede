// The task editor window: edits with the mouse and in the tables, undo and redo, saving, the questions about
// unsaved changes, the generator dialog, and the way to and from the main window's task set.
#include "TaskEditorWindow.h"
#include "GenerateDialog.h"
#include "GraphWindow.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "GraphPainter.h"

#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace mvs;

namespace {

// The macro is joined to the file name at compile time, so MVS_EXAMPLES has to expand to a string
// literal. The tests that open this file count six nodes in it.
const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

// Reads without the Text flag, so the "\r\n" line ends come back as they stand on the disk on any
// platform. A file that cannot be opened gives the same empty array as an empty file.
QByteArray Bytes(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QWidget* Canvas(const TaskEditorWindow& Window) {
    return Child<QWidget>(Window, "canvas");
}

// Takes any QObject, not just the editor window, because the tests fetch the main window's actions
// through it too.
QAction* Action(const QObject& Window, const char* Name) {
    return Child<QAction>(Window, Name);
}

QLabel* Label(const TaskEditorWindow& Window, const char* Name) {
    return Child<QLabel>(Window, Name);
}

// The stack's count() includes steps undone but still open to redo, while index() tells how many
// are applied now. Tests that undo before a refusal need both.
QUndoStack* Steps(const TaskEditorWindow& Window) {
    return Child<QUndoStack>(Window, "undoStack");
}

// What a cell of the table "nodeTable" or "arcTable" holds in Role.
QVariant Cell(const TaskEditorWindow& Window, const char* Table, int Row, int Column,
              int Role = Qt::DisplayRole) {
    // Read through the view's own model, so a test sees what the table is given to show, for
    // whichever role it asks.
    const QAbstractItemModel* model = Child<QTableView>(Window, Table)->model();
    return model->index(Row, Column).data(Role);
}

// Types Value into a cell as a user does: the cell's editor opened, the number typed, Return.
void Type(const TaskEditorWindow& Window, const char* Table, int Row, int Column, int Value) {
    // Works on the real view and its delegate, not on the model, so the limits of the cell's
    // editor are tested along with the model. Row and column count from 0: row 1 is node number 2.
    auto* view = Child<QTableView>(Window, Table);
    const QModelIndex index = view->model()->index(Row, Column);
    view->setCurrentIndex(index);
    view->edit(index);
    // The view makes the cell's editor a child of its viewport, so it is looked for there. If
    // there is none, QVERIFY leaves this helper but not the test that called it.
    auto* box = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(box);
    // The first key must replace the old number: 250 typed beside an old 1 could otherwise become
    // 2501 or 1250.
    box->selectAll();
    // Sent key by key, because typed keys pass through the line edit's validator and length limit.
    // A digit swallowed there shows up in what the graph receives.
    QTest::keyClicks(box, QString::number(Value));
    QTest::keyClick(box, Qt::Key_Return);
    // The editor may be closed through the event loop and linger hidden until it is deleted, so
    // this polls until it is gone or no longer visible. Callers can then look at the outcome of
    // the edit.
    QTRY_VERIFY(!view->viewport()->findChild<QLineEdit*>() ||
                !view->viewport()->findChild<QLineEdit*>()->isVisible());
}

// Takes a node's id, not its number. The stored X and Y serve directly as a position in the
// canvas, with no conversion. An unknown id gives (0, 0), which looks the same as a node in the
// corner.
QPoint At(const TaskEditorWindow& Window, int Id) {
    const TEditorNode* node = Window.Graph().Node(Id);
    return node ? QPoint(node->X, node->Y) : QPoint();
}

// A press on one node, a move and a release on another, as a hand draws an arc.
void Drag(QWidget* Canvas, QPoint From, QPoint To) {
    QTest::mousePress(Canvas, Qt::LeftButton, Qt::NoModifier, From);
    // Built by hand so that the event says what a drag says: no button changed by this move, the
    // left one held down. The canvas gets one jump from From to To, with no points between.
    QMouseEvent move(QEvent::MouseMove, To, Canvas->mapToGlobal(To), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas, &move);
    QTest::mouseRelease(Canvas, Qt::LeftButton, Qt::NoModifier, To);
}

// The in-place editor the canvas shows now (one closed before may linger hidden until it is deleted).
QLineEdit* NumberEditor(QWidget* Canvas) {
    // Goes through the editors of that name and takes the first visible one. The null result also
    // serves the tests as proof that no editor is open.
    for (QLineEdit* editor : Canvas->findChildren<QLineEdit*>("numberEditor"))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// The name a screen reader would be given. A widget without an accessibility interface gives an
// empty string, which the tests treat as silent.
QString Spoken(QWidget* Widget) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(Widget);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// The rows keep the order of the list, and that order matters: after a refused edit the tests
// expect its reason in the first row.
QStringList Remarks(const TaskEditorWindow& Window) {
    QStringList texts;
    const auto* list = Child<QListWidget>(Window, "problemList");
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

// Qt Test runs each private slot except init and cleanup as a test of its own, between a call of
// init and one of cleanup, so no window state passes from one test to the next. Tests hold nodes
// by id, taken with IdAt from a number that starts at 1: a node's number changes when another is
// deleted or the graph is saved, its id does not. Expected texts are compared letter for letter,
// so rewording one in the program means changing it here.
class TaskEditorWindowTest : public QObject {
    Q_OBJECT

    // Nodes 1 → 2 → 3 added on the canvas by double clicks, the arcs drawn with the mouse.
    static void DrawChain(TaskEditorWindow& Window) {
        // A double click on empty ground adds a node, on a node it opens the time editor instead.
        // The points stand 120 pixels apart so that each click finds empty ground and the later
        // drags start and end on different nodes.
        for (const QPoint at : {QPoint(100, 80), QPoint(100, 200), QPoint(100, 320)})
            QTest::mouseDClick(Canvas(Window), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(Window.Graph().Count(), 3);
        // Ids are read once, before the arcs are drawn, and serve both drags. At turns them back
        // into the positions to press and release on.
        const int a = Window.Graph().IdAt(1), b = Window.Graph().IdAt(2), c = Window.Graph().IdAt(3);
        Drag(Canvas(Window), At(Window, a), At(Window, b));
        Drag(Canvas(Window), At(Window, b), At(Window, c));
        QCOMPARE(Window.Graph().Arcs().size(), size_t(2));
    }

  private slots:
    void init() {
        Window = new TaskEditorWindow;
        // A fixed size keeps the pixel positions used in the tests from depending on the
        // platform's default window size.
        Window->resize(1100, 680);
        Window->show();
        // Focus, visible in-place editors and the grabbed canvas pictures need a window that is
        // really on the screen, so no test starts before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        // Nothing here asks unless a test wants it to.
        Window->AskSaveChanges = [] { return QMessageBox::Discard; };
    }

    void cleanup() {
        // Deleted, not closed: deleting sends no close event, so no question is asked. Some tests
        // leave hooks in the window that refer to their local variables, and those are gone by the
        // time this runs.
        delete Window;
        Window = nullptr;
    }

    void aGraphOfOneNodeIsWholeAndItsTimesShown() {
        // The "[*]" is Qt's place for the mark of unsaved changes. windowTitle() returns it as
        // written, whether the mark is shown or not.
        QCOMPARE(Window->windowTitle(), QString("Редактор задачи — Новая задача[*]"));
        QCOMPARE(Remarks(*Window), QStringList{"В графе нет узлов"});
        QTest::mouseDClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(Window->Graph().Count(), 1);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        QCOMPARE(Label(*Window, "nodeCountLabel")->text(), QString("1"));
        // A new node has the time 1. With one node and no arcs there is nothing to run side by
        // side or to send, so the longest and the shortest time are both 1.
        QCOMPARE(Label(*Window, "maxTimeLabel")->text(), QString("1 MT"));
        QCOMPARE(Label(*Window, "minTimeLabel")->text(), QString("1 MT"));
        QVERIFY(Window->IsModified());
        // IsModified is the editor's own answer, isWindowModified the Qt flag that turns "[*]"
        // into a visible mark. The two have to agree.
        QVERIFY(Window->isWindowModified());
    }

    void arcsAreDrawnWithTheMouseAndACycleIsRefusedWithItsReason() {
        DrawChain(*Window);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        const int first = Window->Graph().IdAt(1), last = Window->Graph().IdAt(3);
        // A copy, not a reference: the comparison after the refused drag needs the graph as it was
        // before.
        const TEditableGraph before = Window->Graph();
        // A refused edit must push no step, or the user would meet an undo that changes nothing.
        const int steps = Steps(*Window)->count();
        Drag(Canvas(*Window), At(*Window, last), At(*Window, first));
        QCOMPARE(Window->Graph(), before);
        QCOMPARE(Steps(*Window)->count(), steps);
        // The reason names the nodes by number and spells out the cycle along the arcs already
        // there, 1 → 2 → 3, closed by the refused 3 → 1.
        QCOMPARE(Window->RefusedReason(), QString("Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        QCOMPARE(Remarks(*Window).first(), QString("Не сделано: Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        // The next edit that is made clears the reason.
        QVERIFY(Window->SetNodeTime(first, 9));
        // The reason has to go from both places, the window's own record and the status bar, or
        // the user would read an old refusal after an edit that worked.
        QVERIFY(Window->RefusedReason().isEmpty());
        QVERIFY(Window->statusBar()->currentMessage().isEmpty());
    }

    void deletingTheEntryNodeLeavesTwoEntriesMarked() {
        DrawChain(*Window);
        // Node 4 is joined as 1 → 4 → 3 beside the chain 1 → 2 → 3, so the graph still has one
        // entry and one exit. Deleting node 1 then leaves both middle nodes without a predecessor.
        QTest::mouseDClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier, QPoint(300, 80));
        const int entry = Window->Graph().IdAt(1), extra = Window->Graph().IdAt(4);
        QVERIFY(Window->AddArc(entry, extra));
        QVERIFY(Window->AddArc(extra, Window->Graph().IdAt(3)));
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        // Picked with the mouse, removed with Delete.
        QTest::mouseClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier, At(*Window, entry));
        QCOMPARE(Window->SelectedNode(), entry);
        Action(*Window, "deleteAction")->trigger();
        QCOMPARE(Window->Graph().Count(), 3);
        // The remark uses the numbers after the deletion: the old nodes 2, 3 and 4 are now 1, 2
        // and 3, so the two entries, once 2 and 4, are reported as 1 and 3.
        QCOMPARE(
            Remarks(*Window),
            QStringList{"Входов 2 (узлы 1, 3): у графа должен быть один вход — узел без предшественников"});
        // A graph that breaks the rules has no time to show. The label is emptied, and its spoken
        // name falls back to the bare caption without a value.
        QVERIFY(Label(*Window, "maxTimeLabel")->text().isEmpty());
        QCOMPARE(Spoken(Label(*Window, "maxTimeLabel")), QString("Максимальное время"));
        // The problem's nodes carry its mark in the node table.
        QCOMPARE(Cell(*Window, "nodeTable", 0, 0, Qt::ToolTipRole).toString(), QString("один из 2 входов"));
        QString warning;
        // Set up before save() is called, because the message box holds that call until it is
        // closed. The text is read first and the box accepted afterwards, which lets save()
        // return.
        WhenModal([&warning](QWidget* Box) {
            warning = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        // A name is ready in case the window asks for one, so the failed save comes from the
        // broken graph and not from a cancelled dialog. The file name must still be empty
        // afterwards.
        Window->ChooseSaveFile = [] { return QString("never.dat"); };
        QVERIFY(!Window->save());
        QVERIFY(warning.startsWith("Граф не сохранён:\nВходов 2"));
        QVERIFY(Window->FileName().isEmpty());
    }

    void theThirtyFirstNodeIsRefused() {
        // The row of nodes runs from x = 20 to 20 + 15 * 29 = 455, which makes exactly MaxNodes of
        // them, 30 by the message below.
        for (int k = 0; k < MaxNodes; ++k)
            QVERIFY(Window->AddNodeAt(QPoint(20 + 15 * k, 40)));
        // Tried well away from the row, so that the place cannot be what the refusal is about.
        QVERIFY(!Window->AddNodeAt(QPoint(300, 300)));
        QCOMPARE(Window->Graph().Count(), MaxNodes);
        QCOMPARE(Window->RefusedReason(), QString("Узлов в графе не больше 30: 31-й узел не добавлен"));
    }

    void undoAndRedoTakeBackEveryKindOfEdit() {
        DrawChain(*Window);
        const int a = Window->Graph().IdAt(1), b = Window->Graph().IdAt(2);
        // Each edit below adds a copy of the graph after it. Five edits make six states, with the
        // drawn chain as states[0], and undo and redo are checked by walking this list.
        std::vector<TEditableGraph> states{Window->Graph()};
        QVERIFY(Window->SetNodeTime(b, 300));
        states.push_back(Window->Graph());
        QVERIFY(Window->SetArcVolume(a, b, 17));
        states.push_back(Window->Graph());
        QVERIFY(Window->RemoveArc(a, b));
        states.push_back(Window->Graph());
        // The arc from a to b is already gone, but b still has its arc to c, which goes with the
        // node. One undo must bring back the node, its id, its number and that arc together.
        QVERIFY(Window->RemoveNode(b));
        states.push_back(Window->Graph());
        QVERIFY(Window->AddNodeAt(QPoint(400, 400)));
        states.push_back(Window->Graph());
        // The action's text names the step it would undo, here the last one pushed.
        QCOMPARE(Action(*Window, "undoAction")->text(), QString("Отменить добавление узла"));

        // Starts one before the end, as the last state is the one shown now. Five undos lead back
        // to states[0], each compared as a whole graph.
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            Action(*Window, "undoAction")->trigger();
            QCOMPARE(Window->Graph(), *state);
        }
        // The table has to follow too: node 2 shows its first time, 1, and not the 300 set by the
        // first edit.
        QCOMPARE(Cell(*Window, "nodeTable", 1, 1).toString(), QString("1"));
        // Starts at 1 because the undos ended on states[0]. Each redo must give the very state its
        // edit gave.
        for (size_t k = 1; k < states.size(); ++k) {
            Action(*Window, "redoAction")->trigger();
            QCOMPARE(Window->Graph(), states[k]);
        }
        QVERIFY(!Action(*Window, "redoAction")->isEnabled());
    }

    // A number typed in a table is the edit the canvas makes: one undo step named as there, the same
    // refusals; the cells follow undo and redo, and the row picked stays picked.
    void theTablesEditAsTheCanvasDoes() {
        DrawChain(*Window);
        const int a = Window->Graph().IdAt(1), b = Window->Graph().IdAt(2);
        Window->Select(b);
        const int steps = Steps(*Window)->count();
        Type(*Window, "nodeTable", 1, 1, 250);
        // Waits rather than compares at once, since the number may travel from the cell's editor
        // to the graph through the event loop.
        QTRY_COMPARE(Window->Graph().Node(b)->Time, 250);
        QCOMPARE(Steps(*Window)->count(), steps + 1);
        QCOMPARE(Action(*Window, "undoAction")->text(), QString("Отменить время узла 2"));
        // The plain chain takes 7 MT, as the undo below shows. Raising one of its nodes from 1 to
        // 250 adds 249, and 7 + 249 = 256.
        QCOMPARE(Label(*Window, "maxTimeLabel")->text(), QString("256 MT"));
        QCOMPARE(Cell(*Window, "nodeTable", 1, 1).toInt(), 250);
        // Filling the table anew after an edit must not lose the pick, neither the window's nor
        // the highlighted row.
        QCOMPARE(Window->SelectedNode(), b);
        QCOMPARE(Child<QTableView>(*Window, "nodeTable")->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(Child<QTableView>(*Window, "nodeTable")->selectionModel()->selectedRows().first().row(), 1);
        // Row 0 is the arc 1 → 2. Columns 0 and 1 hold its ends, column 2 its volume.
        Type(*Window, "arcTable", 0, 2, 12);
        QTRY_COMPARE(Window->Graph().Arc(a, b)->Volume, 12);
        QCOMPARE(Steps(*Window)->count(), steps + 2);
        QCOMPARE(Action(*Window, "undoAction")->text(), QString("Отменить объём дуги 1 → 2"));

        // Two undos take back the volume and then the time. The single redo below restores the
        // time, so the volume stays 1 with its step waiting to be redone.
        Action(*Window, "undoAction")->trigger();
        QCOMPARE(Cell(*Window, "arcTable", 0, 2).toInt(), 1);
        Action(*Window, "undoAction")->trigger();
        QCOMPARE(Cell(*Window, "nodeTable", 1, 1).toInt(), 1);
        QCOMPARE(Label(*Window, "maxTimeLabel")->text(), QString("7 MT"));
        Action(*Window, "redoAction")->trigger();
        QCOMPARE(Cell(*Window, "nodeTable", 1, 1).toInt(), 250);

        // Numbers past the ranges, as the models take them, are refused with the canvas's reasons.
        QAbstractItemModel* nodes = Child<QTableView>(*Window, "nodeTable")->model();
        // Given straight to the model, past the cell's editor: the model itself must answer false
        // and leave the reason with the window.
        QVERIFY(!nodes->setData(nodes->index(1, 1), 70000));
        QCOMPARE(Window->RefusedReason(), QString("Время узла 2 — целое от 0 до 65535: 70000 не принято"));
        QCOMPARE(Cell(*Window, "nodeTable", 1, 1).toInt(), 250);
        QAbstractItemModel* arcs = Child<QTableView>(*Window, "arcTable")->model();
        QVERIFY(!arcs->setData(arcs->index(0, 2), 0));
        QCOMPARE(Window->RefusedReason(), QString("Объём дуги 1 → 2 — целое от 1 до 255: 0 не принят"));
        QCOMPARE(Cell(*Window, "arcTable", 0, 2).toInt(), 1);
        // The index is what proves that nothing was pushed. One undone step waits here, and a push
        // would throw it away and take its place: the count would stay at steps + 2 while the
        // index moved on from steps + 1.
        QCOMPARE(Steps(*Window)->index(), steps + 1);
        QCOMPARE(Steps(*Window)->count(), steps + 2);
        // And typed in the cells as a user types them: the whole number reaches the graph and is refused
        // with its reason, not cut to 7000 or 30, nor dropped.
        const struct {
            const char* Table;
            int Row;
            int Column;
            int Value;
            const char* Reason;
        } typed[] = {
            {"nodeTable", 1, 1, 70000, "Время узла 2 — целое от 0 до 65535: 70000 не принято"},
            {"arcTable", 0, 2, 300, "Объём дуги 1 → 2 — целое от 1 до 255: 300 не принят"},
            {"arcTable", 0, 2, 0, "Объём дуги 1 → 2 — целое от 1 до 255: 0 не принят"},
        };
        for (const auto& c : typed) {
            // Id 0 means no node, so each case starts with nothing picked.
            Window->Select(0);
            Type(*Window, c.Table, c.Row, c.Column, c.Value);
            // Type has waited for the cell's editor to close, so the refusal can be compared at
            // once.
            QCOMPARE(Window->RefusedReason(), QString(c.Reason));
            QCOMPARE(Remarks(*Window).first(), QString("Не сделано: ") + c.Reason);
        }
        // The time is still the redone 250 and the volume the undone 1: none of the refused
        // numbers left a trace in the graph or on the undo stack.
        QCOMPARE(Window->Graph().Node(b)->Time, 250);
        QCOMPARE(Window->Graph().Arc(a, b)->Volume, 1);
        QCOMPARE(Steps(*Window)->count(), steps + 2);
        // The numbers of the nodes and the ends of the arcs are not typed in.
        QVERIFY(!(nodes->flags(nodes->index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(arcs->flags(arcs->index(0, 1)) & Qt::ItemIsEditable));
        // The flags only keep the view from opening an editor. setData can be called without it,
        // so the model must refuse this column by itself as well.
        QVERIFY(!nodes->setData(nodes->index(1, 0), 3));
        QCOMPARE(Window->Graph().NumberOf(b), 2);
    }

    // The tables follow the graph as it is renumbered, and a row picked in one picks its node or arc; the
    // nodes of the critical path are bold, those of a broken rule red with the rule's marks.
    void theTablesFollowTheGraphAndMarkItsNodes() {
        // Added from the bottom up, so the lowest node is number 1 and the highest number 3. The
        // arcs 3 → 2 and 2 → 1 therefore run against the numbers until the save turns them round.
        for (const QPoint at : {QPoint(100, 320), QPoint(100, 200), QPoint(100, 80)})
            QVERIFY(Window->AddNodeAt(at));
        const int low = Window->Graph().IdAt(1), middle = Window->Graph().IdAt(2),
                  high = Window->Graph().IdAt(3);
        QVERIFY(Window->AddArc(high, middle));
        QVERIFY(Window->AddArc(middle, low));
        QVERIFY(Window->SetNodeTime(high, 7));
        Window->Select(high);
        // Row 2 is node number 3, the one called high here.
        QCOMPARE(Cell(*Window, "nodeTable", 2, 1).toInt(), 7);
        // By their ends' numbers: 2 → 1 before 3 → 2.
        QCOMPARE(Cell(*Window, "arcTable", 0, 0).toString(), QString("2"));
        QCOMPARE(Cell(*Window, "arcTable", 1, 0).toString(), QString("3"));

        TTempFolder dir;
        // Saving renumbers the nodes along the arcs: high goes from 3 to 1, middle stays 2, low
        // goes from 1 to 3. The ids held above still name the same nodes.
        QVERIFY(Window->SaveFile(dir.filePath("renumbered.dat")));
        QCOMPARE(Window->Graph().NumberOf(high), 1);
        QCOMPARE(Cell(*Window, "nodeTable", 0, 1).toInt(), 7);
        QCOMPARE(Cell(*Window, "nodeTable", 2, 1).toInt(), 1);
        // With the new numbers the rows read 1 → 2 and 2 → 3, so row r holds r + 1 and r + 2.
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(Cell(*Window, "arcTable", row, 0).toString(), QString::number(row + 1));
            QCOMPARE(Cell(*Window, "arcTable", row, 1).toString(), QString::number(row + 2));
        }
        auto* nodeTable = Child<QTableView>(*Window, "nodeTable");
        // The pick belongs to the node and not to the row: high was picked in row 2 and is now
        // highlighted in row 0.
        QCOMPARE(nodeTable->selectionModel()->selectedRows().first().row(), 0);

        auto* arcTable = Child<QTableView>(*Window, "arcTable");
        // Row 1 is now the arc 2 → 3, from middle to low. Picking it must drop the picked node,
        // and picking a node below must drop the arc, so the two tables never highlight a row at
        // once.
        arcTable->selectRow(1);
        QCOMPARE(Window->SelectedArc(), std::pair(middle, low));
        QCOMPARE(Window->SelectedNode(), 0);
        QVERIFY(!nodeTable->selectionModel()->hasSelection());
        nodeTable->selectRow(2);
        QCOMPARE(Window->SelectedNode(), low);
        QVERIFY(!arcTable->selectionModel()->hasSelection());

        // A chain is all critical path.
        for (int row = 0; row < 3; ++row) {
            QVERIFY(Cell(*Window, "nodeTable", row, 0, Qt::FontRole).value<QFont>().bold());
            QCOMPARE(Cell(*Window, "nodeTable", row, 0, Qt::AccessibleTextRole).toString(),
                     QString("%1, на критическом пути").arg(row + 1));
            // Bold and its spoken form belong to the number column. The time column gives no font
            // of its own, and a node that breaks no rule gives no colour.
            QVERIFY(!Cell(*Window, "nodeTable", row, 1, Qt::FontRole).isValid());
            QVERIFY(!Cell(*Window, "nodeTable", row, 0, Qt::ForegroundRole).isValid());
        }
        // A node beside it is a second entry and a second exit: no critical path, and the rule's nodes red.
        QVERIFY(Window->AddNodeAt(QPoint(300, 200)));
        QCOMPARE(Child<QTableView>(*Window, "nodeTable")->model()->rowCount(), 4);
        // Compared as an exact colour, so a change of shade in the program has to be made here
        // too.
        const QColor red = QColor(255, 64, 64).darker(130);
        // The new node 4 has no arcs, so the entries are 1 and 4 and the exits 3 and 4. Together
        // that marks rows 0, 2 and 3, while node 2 has an arc on both sides and stays plain.
        for (int row : {0, 2, 3})
            QCOMPARE(Cell(*Window, "nodeTable", row, 0, Qt::ForegroundRole).value<QColor>(), red);
        QVERIFY(!Cell(*Window, "nodeTable", 1, 0, Qt::ForegroundRole).isValid());
        // Node 4 breaks both rules, so its two marks stand in one tool tip, and the spoken text
        // repeats them after the number.
        QCOMPARE(Cell(*Window, "nodeTable", 3, 0, Qt::ToolTipRole).toString(),
                 QString("один из 2 входов; один из 2 выходов"));
        QCOMPARE(Cell(*Window, "nodeTable", 3, 0, Qt::AccessibleTextRole).toString(),
                 QString("4, замечания: один из 2 входов; один из 2 выходов"));
        QCOMPARE(Cell(*Window, "nodeTable", 1, 0, Qt::AccessibleTextRole).toString(), QString("2"));
        QVERIFY(!Cell(*Window, "nodeTable", 0, 0, Qt::FontRole).isValid());
        // Undoing the stray node makes the graph whole again, which must bring the bold back and
        // clear the marks of the other nodes.
        Action(*Window, "undoAction")->trigger();
        QCOMPARE(Child<QTableView>(*Window, "nodeTable")->model()->rowCount(), 3);
        QVERIFY(Cell(*Window, "nodeTable", 0, 0, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!Cell(*Window, "nodeTable", 0, 0, Qt::ToolTipRole).isValid());
    }

    void timesAndVolumesAreEditedInPlace() {
        DrawChain(*Window);
        const int a = Window->Graph().IdAt(1), b = Window->Graph().IdAt(2);

        // In place: a double click on the node opens its editor, Return takes the number.
        QTest::mouseDClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier, At(*Window, a));
        auto* editor = NumberEditor(Canvas(*Window));
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Время узла 1"));
        // One past the top of the range 0 to 65535. setText puts the whole number in at once, so
        // this tests the refusal on Return and not the typing.
        editor->setText("65536");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Graph().Node(a)->Time, 1);
        QCOMPARE(Window->RefusedReason(), QString("Время узла 1 — целое от 0 до 65535: 65536 не принято"));
        QTest::mouseDClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier, At(*Window, a));
        // Looked up again, because the first editor was closed by Return and may be deleted. The
        // old pointer must not be used any more.
        editor = NumberEditor(Canvas(*Window));
        QVERIFY(editor);
        editor->setText("40");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Graph().Node(a)->Time, 40);
        // And an arc's volume, from a double click on its line.
        QTest::mouseDClick(Canvas(*Window), Qt::LeftButton, Qt::NoModifier,
                           (At(*Window, a) + At(*Window, b)) / 2);
        // The click fell halfway between the nodes, at (100, 140) for ends at (100, 80) and (100,
        // 200). That is on the line and clear of both nodes, so the editor is the arc's.
        editor = NumberEditor(Canvas(*Window));
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Объём дуги 1 → 2"));
        editor->setText("30");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Graph().Arc(a, b)->Volume, 30);
    }

    // Escape drops what the in-place editor holds, even when the next click would have committed it; Return
    // takes it and closes the editor, which does not open again.
    void theInPlaceEditorIsCancelledWithEscapeAndClosedWithReturn() {
        DrawChain(*Window);
        const int a = Window->Graph().IdAt(1);
        QWidget* canvas = Canvas(*Window);
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, At(*Window, a));
        QLineEdit* editor = NumberEditor(canvas);
        QVERIFY(editor);
        editor->setText("99");
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!NumberEditor(canvas));
        // A click elsewhere is the moment an open editor would hand over its number, so it shows
        // whether the 99 was really dropped.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
        QCOMPARE(Window->Graph().Node(a)->Time, 1);

        Window->Select(a);
        canvas->setFocus();
        // Return on the canvas opens the editor of the picked node. The Return that closes the
        // editor must not reach the canvas as well, or it would open again at once.
        QTest::keyClick(canvas, Qt::Key_Return);
        editor = NumberEditor(canvas);
        QVERIFY(editor);
        editor->setText("5");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Graph().Node(a)->Time, 5);
        QVERIFY(!NumberEditor(canvas));
        // The focus has to come back to the canvas, or the next arrow or Space would go nowhere
        // useful.
        QVERIFY(canvas->hasFocus());
    }

    // A hand that shakes on a node while clicking it makes no arc and no refusal; a drag that leaves the
    // node and comes back is an arc to itself, refused with its reason.
    void aJiggleOnANodeIsAClick() {
        DrawChain(*Window);
        const int a = Window->Graph().IdAt(1);
        const TEditableGraph before = Window->Graph();
        const QPoint centre = At(*Window, a);
        // Two pixels more than Qt's own drag distance, so that distance alone would call this a
        // drag. The point still lies on the node, and that is what must make it a click.
        const QPoint shaken = centre + QPoint(QApplication::startDragDistance() + 2, 0);
        Drag(Canvas(*Window), centre, shaken);
        QCOMPARE(Window->Graph(), before);
        QVERIFY(Window->RefusedReason().isEmpty());
        QCOMPARE(Window->SelectedNode(), a);

        QWidget* canvas = Canvas(*Window);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, centre);
        // The first move goes 80 pixels aside, off the node, and the second returns to the shaken
        // point. The release falls where it did before, so the way taken is what tells an arc from
        // a click.
        for (const QPoint to : {centre + QPoint(80, 0), shaken}) {
            QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, shaken);
        QVERIFY(!Window->RefusedReason().isEmpty());
        // The refused arc is kept as a pair of ids, with the same node at both ends.
        QCOMPARE(Window->RefusedArc(), std::pair(a, a));
        QCOMPARE(Window->Graph(), before);
    }

    // Arcs are made from the keyboard: the arrows move the pick to the nearest node their way, Space starts
    // an arc from the picked node and Return ends it on the node picked then; Tab picks the next node
    // meanwhile and does not leave the canvas. The keys are told in the canvas's tool tip.
    void arcsAreMadeFromTheKeyboard() {
        // The second node stands straight below the first and the third straight to the right of
        // the second, so each arrow pressed below has one clear target.
        for (const QPoint at : {QPoint(100, 80), QPoint(100, 220), QPoint(300, 220)})
            QVERIFY(Window->AddNodeAt(at));
        const int a = Window->Graph().IdAt(1), b = Window->Graph().IdAt(2), c = Window->Graph().IdAt(3);
        QWidget* canvas = Canvas(*Window);
        canvas->setFocus();
        // With nothing picked, an arrow picks the first node.
        Window->Select(0);
        QTest::keyClick(canvas, Qt::Key_Down);
        QCOMPARE(Window->SelectedNode(), a);
        QTest::keyClick(canvas, Qt::Key_Space);
        QTest::keyClick(canvas, Qt::Key_Down);
        QCOMPARE(Window->SelectedNode(), b);
        QTest::keyClick(canvas, Qt::Key_Return);
        QVERIFY(Window->Graph().Arc(a, b));
        // Return has two meanings. With an arc begun it ends the arc, and it must not open the
        // number editor of the picked node as well.
        QVERIFY(!NumberEditor(canvas));

        QTest::keyClick(canvas, Qt::Key_Space);
        QTest::keyClick(canvas, Qt::Key_Tab);
        // Tab would normally hand the focus to the next widget. Here it moves the pick from node 2
        // to node 3 and the canvas keeps the keys.
        QVERIFY(canvas->hasFocus());
        QCOMPARE(Window->SelectedNode(), c);
        QTest::keyClick(canvas, Qt::Key_Return);
        QVERIFY(Window->Graph().Arc(b, c));
        QCOMPARE(Window->Graph().Arcs().size(), size_t(2));
        // Escape drops an arc begun; Left goes back from the last node.
        QTest::keyClick(canvas, Qt::Key_Left);
        QCOMPARE(Window->SelectedNode(), b);
        QTest::keyClick(canvas, Qt::Key_Space);
        QTest::keyClick(canvas, Qt::Key_Up);
        QTest::keyClick(canvas, Qt::Key_Escape);
        QTest::keyClick(canvas, Qt::Key_Return);
        QCOMPARE(Window->Graph().Arcs().size(), size_t(2));
        // This is what proves that Escape dropped the arc. An arc 2 → 1 would close a cycle with 1
        // → 2 and be refused, so the count above stays 2 either way. The editor opens on Return if
        // no arc was pending.
        QVERIFY(NumberEditor(canvas));
        QVERIFY(canvas->toolTip().contains("пробел — начать дугу"));
    }

    // Nodes added from the menu stand far enough apart that the red marks beneath them stay apart.
    void addedNodesKeepTheirMarksApart() {
        for (int k = 0; k < 6; ++k)
            Action(*Window, "addNodeAction")->trigger();
        QCOMPARE(Window->Graph().Count(), 6);
        // The marks are measured in the canvas's font at GraphVolumePointSize, so the distances
        // follow the fonts of the machine the test runs on.
        QFont markFont = Canvas(*Window)->font();
        markFont.setPointSize(GraphVolumePointSize);
        const int wide = QFontMetrics(markFont).horizontalAdvance("один из 6 выходов");
        // Room for the node's picture and two lines beneath it, as a node without arcs carries two
        // marks, one for the entries and one for the exits.
        const int tall = NodePictureSize + 4 + 2 * QFontMetrics(markFont).lineSpacing();
        const auto& nodes = Window->Graph().Nodes();
        // Checks each of the 15 pairs once. It is enough for two nodes to be far apart in one
        // direction, across or down.
        for (size_t i = 0; i < nodes.size(); ++i)
            for (size_t j = i + 1; j < nodes.size(); ++j)
                QVERIFY2(std::abs(nodes[i].X - nodes[j].X) > wide || std::abs(nodes[i].Y - nodes[j].Y) > tall,
                         qPrintable(QString("%1 and %2").arg(i + 1).arg(j + 1)));
    }

    void savingRenumbersAndTheFileReadsBackTheSame() {
        // Drawn from the exit up: the arcs run from higher numbers to lower ones until the save.
        for (const QPoint at : {QPoint(100, 320), QPoint(100, 200), QPoint(100, 80)})
            QVERIFY(Window->AddNodeAt(at));
        const int low = Window->Graph().IdAt(1), middle = Window->Graph().IdAt(2),
                  high = Window->Graph().IdAt(3);
        QVERIFY(Window->AddArc(high, middle));
        QVERIFY(Window->AddArc(middle, low));
        QVERIFY(Window->SetNodeTime(high, 7));
        QVERIFY(!Window->Graph().IsTopological());

        TTempFolder dir;
        const QString file = dir.filePath("drawn.dat");
        Window->ChooseSaveFile = [&file] { return file; };
        QVERIFY(Window->save());
        // The file holds the number of nodes, a row of arc volumes for each node and a last line
        // of times. The 1s in rows 1 and 2 are the arcs 1 → 2 and 2 → 3, and the 7 comes first
        // because high is now node 1.
        QCOMPARE(Bytes(file), QByteArray("3\r\n0 1 0\r\n0 0 1\r\n0 0 0\r\n7 1 1\r\n"));
        QVERIFY(Window->Graph().IsTopological());
        QCOMPARE(Window->Graph().NumberOf(high), 1);
        QCOMPARE(Window->FileName(), file);
        QVERIFY(!Window->IsModified());
        QCOMPARE(Window->windowTitle(), QString("Редактор задачи — drawn.dat[*]"));
        const TTask read = ReadTask(file.toStdString());
        // The graphs are compared as the text they would be written as, so a difference in nodes,
        // volumes or times shows up.
        QCOMPARE(TaskFileText(read.Graph), TaskFileText(Window->Graph().ToGraph()));

        // A save over a file that cannot be written leaves the old one whole.
        const QString blocked = dir.filePath("missing/drawn.dat");
        Window->ChooseSaveFile = [&blocked] { return blocked; };
        QVERIFY(Window->SetNodeTime(high, 8));
        QString message;
        WhenModal([&message](QWidget* Box) {
            message = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        // saveAs asks for a name though the window already has one. After the failure the old name
        // must stay and the changes must still count as unsaved.
        QVERIFY(!Window->saveAs());
        QVERIFY(message.startsWith("Не удалось записать файл"));
        QCOMPARE(Window->FileName(), file);
        QVERIFY(Window->IsModified());
    }

    void bundledExamplesComeBackUnchanged() {
        TTempFolder dir;
        const QStringList examples = QDir(MVS_EXAMPLES).entryList({"*.dat"}, QDir::Files);
        // Guards the loop below, which would pass without testing anything if the folder were
        // empty or the path wrong.
        QVERIFY(examples.size() >= 9);
        for (const QString& name : examples) {
            const QString source = QString(MVS_EXAMPLES) + "/" + name;
            QVERIFY(Window->OpenFile(source));
            QCOMPARE(Window->Graph().Count(), ReadTask(source.toStdString()).Graph.NodeCount);
            QVERIFY(!Window->IsModified());
            const QString copy = dir.filePath(name);
            QVERIFY(Window->SaveFile(copy));
            // Byte for byte, line ends and spaces included. It also means that saving does not
            // renumber these examples. The name is printed so that a failure tells which one
            // differs.
            QVERIFY2(Bytes(copy) == Bytes(source), qPrintable(name));
        }
    }

    void closingWithUnsavedChangesAsks() {
        QVERIFY(Window->AddNodeAt(QPoint(100, 100)));
        int asked = 0;
        // The counter is held by reference and carries on through the later hooks, so each
        // comparison of asked tells whether the last step brought a question.
        Window->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Cancel;
        };
        QVERIFY(!Window->close());
        QVERIFY(Window->isVisible());
        QCOMPARE(asked, 1);

        TTempFolder dir;
        const QString file = dir.filePath("kept.dat");
        // The graph has no file yet, so answering Save leads on to the choice of a name. Closing
        // succeeds once that file is written.
        Window->ChooseSaveFile = [&file] { return file; };
        Window->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Save;
        };
        QVERIFY(Window->close());
        QCOMPARE(asked, 2);
        // One node, a matrix of the single volume 0, and the time 1.
        QCOMPARE(Bytes(file), QByteArray("1\r\n0\r\n1\r\n"));

        // Nothing changed since the save: no question.
        Window->show();
        QVERIFY(Window->close());
        QCOMPARE(asked, 2);

        // Changes not saved are dropped: the window opens again on the file as it was saved.
        Window->show();
        QVERIFY(Window->AddNodeAt(QPoint(300, 100)));
        Window->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Discard;
        };
        QVERIFY(Window->close());
        QCOMPARE(asked, 3);
        Window->show();
        // The second node was discarded and the saved one is left. The window object outlives its
        // closing, so it must go back to the file itself rather than show the dropped edit.
        QCOMPARE(Window->Graph().Count(), 1);
        QVERIFY(!Window->IsModified());
        QVERIFY(!Window->isWindowModified());
        QCOMPARE(Window->FileName(), file);
        QVERIFY(Window->close());
        QCOMPARE(asked, 3);
        // A new graph never saved starts its save dialog in the user's home.
        TaskEditorWindow fresh;
        QCOMPARE(fresh.SaveDialogStart(), QDir::home().filePath("Новая задача.dat"));
    }

    void theQuestionOffersSaveDiscardAndCancel() {
        QVERIFY(Window->AddNodeAt(QPoint(100, 100)));
        // Clears the answer set by init. Without a hook the window asks with its real message box,
        // which is what this test looks at.
        Window->AskSaveChanges = nullptr;
        QStringList buttons;
        QString text;
        WhenModal([&](QWidget* Modal) {
            auto* box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(box);
            text = box->text();
            // The captions are gathered before Discard is clicked, because the click ends the box.
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            box->button(QMessageBox::Discard)->click();
        });
        Action(*Window, "newAction")->trigger();
        // The order of the buttons depends on the platform's style, so the captions are sorted
        // before they are compared.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
        QCOMPARE(text, QString("Сохранить изменения в задаче «Новая задача»?"));
        QCOMPARE(Window->Graph().Count(), 0);
        // Starting a new graph also empties the history: the dropped node cannot be brought back
        // with undo.
        QVERIFY(!Action(*Window, "undoAction")->isEnabled());
    }

    void generatorDialogMakesTheFamilyOfItsSeed() {
        GenerateDialog dialog;
        QCOMPARE(Child<QComboBox>(dialog, "familyComboBox")->count(), 8);
        dialog.SetFamily(TGraphFamily::Gaussian);
        // The dialog is never shown here, so isVisible would be false for each field. isVisibleTo
        // asks whether the field would show once the dialog does.
        QVERIFY(Child<QSpinBox>(dialog, "sizeSpinBox")->isVisibleTo(&dialog));
        QVERIFY(!Child<QSpinBox>(dialog, "nodesSpinBox")->isVisibleTo(&dialog));
        QCOMPARE(Child<QLabel>(dialog, "resultLabel")->text(), QString("узлов: 14, дуг: 19"));
        QCOMPARE(Spoken(Child<QLabel>(dialog, "resultLabel")), QString("Получится: узлов: 14, дуг: 19"));
        // Built with the family's default options and the seed 1, which is what the dialog must
        // hold before anything is typed into it.
        const TTaskGraph expected =
            GenerateGraph(TGraphFamily::Gaussian, DefaultGeneratorOptions(TGraphFamily::Gaussian), 1);
        QVERIFY(dialog.Generated());
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(expected));

        dialog.SetFamily(TGraphFamily::Layered);
        Child<QLineEdit>(dialog, "seedEdit")->setText("77");
        const TTaskGraph seeded =
            GenerateGraph(TGraphFamily::Layered, DefaultGeneratorOptions(TGraphFamily::Layered), 77);
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(seeded));
        // A seed beyond 64 bits gives no graph, and says why.
        Child<QLineEdit>(dialog, "seedEdit")->setText("18446744073709551616");
        QVERIFY(!dialog.Generated());
        QVERIFY(!Child<QPushButton>(dialog, "createButton")->isEnabled());
        QCOMPARE(Child<QLabel>(dialog, "resultLabel")->text(),
                 QString("Начальное число — целое от 0 до 18446744073709551615"));

        // From the editor: one undo step, and a graph of its own, not the file that was open.
        QTemporaryDir dir;
        const QString open = dir.filePath("open.dat");
        // Works on a copy, so that a stray save would change the copy and not the example that the
        // other tests read.
        QVERIFY(QFile::copy(Example, open));
        QVERIFY(Window->OpenFile(open));
        WhenModal([](QWidget* Modal) {
            auto* generator = qobject_cast<GenerateDialog*>(Modal);
            QVERIFY(generator);
            generator->SetFamily(TGraphFamily::Fft);
            Child<QPushButton>(*generator, "createButton")->click();
        });
        Action(*Window, "generateAction")->trigger();
        QCOMPARE(Window->Graph().Count(), 10);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        QCOMPARE(Action(*Window, "undoAction")->text(),
                 QString("Отменить создание графа «Быстрое преобразование Фурье (fft)»"));
        // The generated graph must not keep the opened file's name, or the next save would write
        // over that file without asking.
        QVERIFY(Window->FileName().isEmpty());
        int asked = 0;
        // An empty name is a cancelled dialog. save() has to ask once, return false and leave the
        // opened file as it was.
        Window->ChooseSaveFile = [&asked] {
            ++asked;
            return QString();
        };
        QVERIFY(!Window->save());
        QCOMPARE(asked, 1);
        QCOMPARE(Bytes(open), Bytes(Example));
        // The save dialog starts beside the file read last.
        QCOMPARE(Window->SaveDialogStart(), QDir(dir.path()).filePath("Новая задача.dat"));
        // Each family is named once, its name in the model beside it.
        QStringList families;
        for (TGraphFamily family : GraphFamilies())
            families << FamilyText(family);
        QVERIFY(families.contains("Решётка-ромб (diamond)"));
        // A family's text is its name followed by the model's word in brackets, so a second "("
        // would mean that the word was added twice.
        for (const QString& name : families)
            QCOMPARE(name.count(u'('), 1);
    }

    // Shift and a drag move a node: shown as it goes, one undo step when the button is let go; Escape on the
    // way leaves it where it stood.
    void aNodeIsMovedWithShiftAndADrag() {
        DrawChain(*Window);
        const int id = Window->Graph().IdAt(2);
        const QPoint from = At(*Window, id), to = from + QPoint(120, 10);
        const int steps = Steps(*Window)->count();
        QWidget* canvas = Canvas(*Window);
        // The target, (220, 210) for a node at (100, 200), must be bare black ground first.
        // Otherwise the later look at the same pixel would prove nothing about the node being
        // drawn there.
        QCOMPARE(canvas->grab().toImage().pixelColor(to), QColor(Qt::black));
        QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::ShiftModifier);
        QApplication::sendEvent(canvas, &move);
        // Only shown moved until the button is let go.
        QVERIFY(canvas->grab().toImage().pixelColor(to) != QColor(Qt::black));
        // During the drag only the picture changes. The graph still holds the old position, which
        // is why Escape has nothing to undo.
        QCOMPARE(At(*Window, id), from);
        QTest::keyClick(canvas, Qt::Key_Escape);
        // The button is still down after Escape, and letting it go must not finish the move that
        // was dropped.
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, to);
        QCOMPARE(At(*Window, id), from);
        QCOMPARE(Steps(*Window)->count(), steps);

        QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, from);
        // sendEvent does not take the event over, so the same object can be sent a second time.
        QApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, to);
        QCOMPARE(At(*Window, id), to);
        QCOMPARE(Steps(*Window)->count(), steps + 1);
        QCOMPARE(Action(*Window, "undoAction")->text(), QString("Отменить перемещение узла 2"));
        QCOMPARE(Window->Graph().Arcs().size(), size_t(2));
        Action(*Window, "undoAction")->trigger();
        QCOMPARE(At(*Window, id), from);
    }

    void layOutPlacesTheNodesAsTheGraphPictureDoes() {
        QVERIFY(Window->OpenFile(Example));
        const TEditableGraph opened = Window->Graph();
        const int id = Window->Graph().IdAt(2);
        // Puts the node away from its place, so that the layout has something to restore. The
        // graph as opened is the measure: opening a file and the layout action must give the same
        // picture.
        Window->MoveNode(id, QPoint(30, 30));
        QCOMPARE(At(*Window, id), QPoint(30, 30));
        // Moving is no change of the file.
        QVERIFY(!Window->IsModified());
        Action(*Window, "layOutAction")->trigger();
        QCOMPARE(Window->Graph(), opened);
    }

    void everyControlAndValueIsSpoken() {
        QVERIFY(Window->OpenFile(Example));
        // Silent widgets are gathered and reported together, so one run names them all instead of
        // stopping at the first.
        QStringList silent;
        for (QWidget* w : Window->findChildren<QWidget*>()) {
            // Passed over are hidden widgets, Qt's own helpers named "qt_…" and widgets that take
            // no focus. Tool buttons are kept even without focus, because they are controls a user
            // can press.
            if (w->isHidden() || w->objectName().startsWith("qt_") ||
                (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(w)))
                continue;
            // The inner parts of a table or list, its direct children and their children, are left
            // out. The view itself is still checked.
            if (qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())))
                continue;
            if (Spoken(w).trimmed().isEmpty())
                silent << w->objectName() + " " + w->metaObject()->className();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
        QCOMPARE(Spoken(Label(*Window, "nodeCountLabel")), QString("Узлов: 6"));
        QCOMPARE(Spoken(Label(*Window, "maxTimeLabel")),
                 QString("Максимальное время: ") + Label(*Window, "maxTimeLabel")->text());
        QVERIFY(Label(*Window, "maxTimeLabel")->text().endsWith(" MT"));
        QCOMPARE(Spoken(Label(*Window, "minTimeLabel")),
                 QString("Минимальное время: ") + Label(*Window, "minTimeLabel")->text());

        GenerateDialog dialog;
        dialog.show();
        // The fields on show depend on the family, so each one is set in turn to bring its own
        // fields before the check. The line edits inside spin boxes and combo boxes are skipped,
        // as the outer control is the one checked.
        for (TGraphFamily family : GraphFamilies()) {
            dialog.SetFamily(family);
            for (QWidget* w : dialog.findChildren<QWidget*>()) {
                if (!w->isVisibleTo(&dialog) || w->focusPolicy() == Qt::NoFocus ||
                    qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                    qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                QVERIFY2(!Spoken(w).trimmed().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    void usedInTheTaskSetWithoutASave() {
        MainWindow main;
        TaskEditorWindow* editor = main.editorWindow();
        editor->AskSaveChanges = [] { return QMessageBox::Discard; };
        Action(main, "taskEditorAction")->trigger();
        QVERIFY(editor->isVisible());
        QVERIFY(Action(*editor, "useAction")->isEnabled());
        DrawChain(*editor);
        Action(*editor, "useAction")->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        // Read before the list changes again. After the next use the test looks the task up afresh
        // instead of keeping this reference.
        const TTask& used = main.ListedTasks().Tasks[0];
        QCOMPARE(used.Name, std::string("Новая задача"));
        QVERIFY(used.Source.empty());
        QCOMPARE(TaskFileText(used.Graph), TaskFileText(editor->Graph().ToGraph()));
        QCOMPARE(main.LoadedTaskCount(), uint8_t(1));
        QCOMPARE(Child<QLabel>(main, "tasksLabel")->text().trimmed(), QString("Новая задача"));
        QVERIFY(Child<QPushButton>(main, "modelButton")->isEnabled());
        // Handing the graph to the task set is not a save: the editor must still count its changes
        // as unsaved.
        QVERIFY(editor->IsModified());

        // Used again after an edit: the task of that name is replaced, not added.
        QVERIFY(editor->SetNodeTime(editor->Graph().IdAt(2), 99));
        Action(*editor, "useAction")->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        // Nodes is indexed by the node's number, so index 2 is node number 2, the one just given
        // the time 99.
        QCOMPARE(main.ListedTasks().Tasks[0].Graph.Nodes[2].Time, 99);

        // Beside opened files, up to eight.
        main.ChooseTaskFiles = [] { return QStringList(7, Example); };
        QTest::mouseClick(Child<QPushButton>(main, "openButton"), Qt::LeftButton);
        Action(*editor, "useAction")->trigger();
        QCOMPARE(main.LoadedTaskCount(), uint8_t(8));
        QCOMPARE(main.ListedTasks().Tasks[7].Name, std::string("Новая задача"));
        // A task of another name has nothing to replace, so with eight tasks listed it must be
        // refused.
        QVERIFY(editor->OpenFile(QString(MVS_EXAMPLES "/chain.dat")));
        QString refusal;
        WhenModal([&refusal](QWidget* Box) {
            refusal = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        Action(*editor, "useAction")->trigger();
        QCOMPARE(refusal, QString("В наборе уже 8 задач: задача «chain.dat» не добавлена"));
        QCOMPARE(main.LoadedTaskCount(), uint8_t(8));

        // The program does not end over the editor's unsaved changes when the question is cancelled.
        QVERIFY(editor->SetNodeTime(editor->Graph().IdAt(1), 3));
        main.show();
        editor->AskSaveChanges = [] { return QMessageBox::Cancel; };
        QVERIFY(!main.close());
        QVERIFY(editor->isVisible());
        editor->AskSaveChanges = [] { return QMessageBox::Discard; };
        QVERIFY(main.close());
    }

    void theGraphWindowOpensItsTaskInTheEditor() {
        MainWindow main;
        main.editorWindow()->AskSaveChanges = [] { return QMessageBox::Discard; };
        main.ChooseTaskFiles = [] { return QStringList{Example}; };
        QTest::mouseClick(Child<QPushButton>(main, "openButton"), Qt::LeftButton);
        bool shown = false;
        WhenModal([&](QWidget* Modal) {
            auto* draw = qobject_cast<GraphWindow*>(Modal);
            QVERIFY(draw);
            auto* edit = Child<QToolButton>(*draw, "editButton");
            // Noted before the click, which closes the modal window. Checking it outside also
            // proves that the handler ran, since it starts as false.
            shown = edit->isVisible() && edit->isEnabled();
            QCOMPARE(Spoken(edit), QString("Редактировать граф задачи"));
            edit->click();
        });
        Action(main, "graphWindowAction")->trigger();
        QVERIFY(shown);
        QVERIFY(!main.graphWindow()->isVisible());
        QVERIFY(main.editorWindow()->isVisible());
        QCOMPARE(main.editorWindow()->FileName(), Example);
        QCOMPARE(main.editorWindow()->Graph().Count(), 6);
    }

    void aDotFileOpensIntoTheTaskSet() {
        TTempFolder dir;
        const QString file = dir.filePath("pair.gv");
        {
            // The inner block ends the life of this QFile, which closes it and flushes the text
            // before the main window opens the file.
            QFile dot(file);
            QVERIFY(dot.open(QIODevice::WriteOnly));
            dot.write("digraph pair { a [time=4]; b [time=6]; a -> b [volume=3]; }\n");
        }
        MainWindow main;
        main.ChooseTaskFiles = [&file] { return QStringList{file}; };
        QTest::mouseClick(Child<QPushButton>(main, "openButton"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>(main, "tasksLabel")->text().trimmed(), QString("pair.gv"));
        int nodes = 0;
        WhenModal([&nodes](QWidget* Modal) {
            auto* draw = qobject_cast<GraphWindow*>(Modal);
            QVERIFY(draw && draw->ShownTask());
            nodes = draw->ShownTask()->Graph.NodeCount;
            // Closing the modal window lets the trigger below return. The count was taken first,
            // and as it starts at 0, the 2 checked later shows that the handler ran.
            draw->close();
        });
        Action(main, "graphWindowAction")->trigger();
        QCOMPARE(nodes, 2);
        // And into the editor, which saves it back as DOT by the suffix.
        TaskEditorWindow* editor = main.editorWindow();
        QVERIFY(editor->OpenFile(file));
        QCOMPARE(editor->Graph().Count(), 2);
        QVERIFY(editor->SaveFile(dir.filePath("copy.dot")));
        // The copy is read back as a task, so this checks the graph and not the DOT wording. Node
        // a became 1 and b 2: the 3 in the first row is the volume of a -> b, and 4 and 6 are the
        // times.
        QCOMPARE(TaskFileText(ReadTask(dir.filePath("copy.dot").toStdString()).Graph),
                 std::string("2\r\n0 3\r\n0 0\r\n4 6\r\n"));
    }

  private:
    // Owned by the fixture: made in init, deleted and set to null in cleanup.
    TaskEditorWindow* Window = nullptr;
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TaskEditorWindowTest)
#include "TaskEditorWindowTest.moc"
