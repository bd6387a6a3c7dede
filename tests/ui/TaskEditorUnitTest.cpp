// The task editor window: edits with the mouse and in the tables, undo and redo, saving, the questions about
// unsaved changes, the generator dialog, and the way to and from the main window's task set.
#include "TaskEditorUnit.h"
#include "DrawGrafUnit.h"
#include "GenerateDialog.h"
#include "MainUnit.h"
#include "ModalWindows.h"

#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

using namespace mvs;

namespace {

// A task of six nodes, used where a test needs a ready graph from a file.
const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

// Gives the raw bytes, so that line ends count in comparisons. A file that cannot be opened gives
// an empty array.
QByteArray Bytes(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks a node up by its id, which stays with it, and not by its number, which changes when nodes
// are removed or renumbered. An unknown id gives the point (0, 0).
QPoint At(const TTaskEditorForm& Form, int Id) {
    const TEditorNode* node = Form.Model().Node(Id);
    return node ? QPoint(node->X, node->Y) : QPoint();
}

// A press on one node, a move and a release on another, as a hand draws an arc.
void Drag(QWidget* Canvas, QPoint From, QPoint To) {
    // The three steps must come in this order, as the arc begins at the press and ends at the node
    // under the release.
    QTest::mousePress(Canvas, Qt::LeftButton, Qt::NoModifier, From);
    // The move is built by hand so that it carries the left button as held down; no button is its
    // cause, hence NoButton.
    QMouseEvent move(QEvent::MouseMove, To, Canvas->mapToGlobal(To), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas, &move);
    QTest::mouseRelease(Canvas, Qt::LeftButton, Qt::NoModifier, To);
}

// The in-place editor the canvas shows now (one closed before may linger hidden until it is deleted).
QLineEdit* NumberEditor(QWidget* Canvas) {
    // Goes by object name and skips hidden editors, so that a test never types into one that was
    // already closed. Null means that none is open, and the tests check for it before use.
    for (QLineEdit* editor : Canvas->findChildren<QLineEdit*>("numberEditor"))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Gives the accessible name of a widget, or an empty string when it has no accessible interface.
QString Spoken(QWidget* Widget) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(Widget);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// The rows of the problem list from top to bottom. A sound graph gives one row saying that there
// are no remarks, not an empty list.
QStringList Remarks(const TTaskEditorForm& Form) {
    QStringList texts;
    for (int row = 0; row < Form.problemList->count(); ++row)
        texts << Form.problemList->item(row)->text();
    return texts;
}

} // namespace

// Each test gets a fresh editor window from init, so neither the graph nor the undo history
// carries over. The tests of the main window use the editor it brings along instead.
class TaskEditorUnitTest : public QObject {
    Q_OBJECT

    // Nodes 1 → 2 → 3 added on the canvas by double clicks, the arcs drawn with the mouse.
    static void DrawChain(TTaskEditorForm& Form) {
        // The clicks fall on empty canvas, 120 pixels apart, so each adds a node instead of
        // opening the editor of one. Numbers follow the order of adding.
        for (const QPoint at : {QPoint(100, 80), QPoint(100, 200), QPoint(100, 320)})
            QTest::mouseDClick(Form.canvas, Qt::LeftButton, Qt::NoModifier, at);
        // A failed check in here leaves only this helper, not the test that called it; the test
        // goes on but is marked as failed.
        QCOMPARE(Form.Model().Count(), 3);
        // Ids are fetched once, as the drags need the places of the nodes and the places are
        // looked up by id.
        const int a = Form.Model().IdAt(1), b = Form.Model().IdAt(2), c = Form.Model().IdAt(3);
        Drag(Form.canvas, At(Form, a), At(Form, b));
        Drag(Form.canvas, At(Form, b), At(Form, c));
        QCOMPARE(Form.Model().Graph().Arcs.size(), size_t(2));
    }

  private slots:
    // Qt Test calls this before each test function. Mouse events need real geometry, so the window
    // is sized, shown and waited for before a test touches it.
    void init() {
        Form = new TTaskEditorForm;
        Form->resize(1100, 680);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form));
        // Nothing here asks unless a test wants it to.
        Form->AskSaveChanges = [] { return QMessageBox::Discard; };
    }

    // Called after each test function, also after a failed one. Deleting the window directly
    // closes it without the question about unsaved changes.
    void cleanup() {
        delete Form;
        Form = nullptr;
    }

    void aGraphOfOneNodeIsWholeAndItsTimesShown() {
        // The [*] is Qt's place for the mark of a modified window; windowTitle gives it back as it
        // was set, whether the mark is shown or not.
        QCOMPARE(Form->windowTitle(), QString("Редактор задачи — Новая задача[*]"));
        QCOMPARE(Remarks(*Form), QStringList{"В графе нет узлов"});
        QTest::mouseDClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(Form->Model().Count(), 1);
        QCOMPARE(Remarks(*Form), QStringList{"Замечаний нет"});
        QCOMPARE(Form->nodeCountLabel->text(), QString("1"));
        // One node with the default time of 1 and no arcs: the longest and the shortest time are
        // the same.
        QCOMPARE(Form->maxTimeLabel->text(), QString("1 MT"));
        QCOMPARE(Form->minTimeLabel->text(), QString("1 MT"));
        QVERIFY(Form->IsModified());
        QVERIFY(Form->isWindowModified());
    }

    void arcsAreDrawnWithTheMouseAndACycleIsRefusedWithItsReason() {
        DrawChain(*Form);
        QCOMPARE(Remarks(*Form), QStringList{"Замечаний нет"});
        const int first = Form->Model().IdAt(1), last = Form->Model().IdAt(3);
        const TEditorGraph before = Form->Model().Graph();
        // The count of undo steps is kept because a refused edit must not leave an empty step
        // behind.
        const int steps = Form->undoStack->count();
        Drag(Form->canvas, At(*Form, last), At(*Form, first));
        QCOMPARE(Form->Model().Graph(), before);
        QCOMPARE(Form->undoStack->count(), steps);
        // The reason spells out the whole path that the arc 3 → 1 would close, in node numbers and
        // not in ids.
        QCOMPARE(Form->RefusedReason(), QString("Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        QCOMPARE(Remarks(*Form).first(), QString("Не сделано: Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        // The next edit that is made clears the reason.
        QVERIFY(Form->SetNodeTime(first, 9));
        // The reason is shown in the list and in the status bar, and an edit that succeeds must
        // clear both.
        QVERIFY(Form->RefusedReason().isEmpty());
        QVERIFY(Form->statusBar()->currentMessage().isEmpty());
    }

    void deletingTheEntryNodeLeavesTwoEntriesMarked() {
        DrawChain(*Form);
        QTest::mouseDClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 80));
        const int entry = Form->Model().IdAt(1), extra = Form->Model().IdAt(4);
        // A second way from the entry to the exit, 1 → 4 → 3 beside 1 → 2 → 3. Without the entry,
        // both middle nodes are left with no predecessor.
        QVERIFY(Form->AddArc(entry, extra));
        QVERIFY(Form->AddArc(extra, Form->Model().IdAt(3)));
        QCOMPARE(Remarks(*Form), QStringList{"Замечаний нет"});
        // Picked with the mouse, removed with Delete.
        QTest::mouseClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, At(*Form, entry));
        // The delete action works on the selection, so the click must have picked the entry node
        // first.
        QCOMPARE(Form->SelectedNode(), entry);
        Form->deleteAction->trigger();
        QCOMPARE(Form->Model().Count(), 3);
        // The numbers close up after the removal: old node 2 becomes 1, old node 3 becomes 2 and
        // old node 4 becomes 3. The two entries are therefore named as 1 and 3.
        QCOMPARE(
            Remarks(*Form),
            QStringList{"Входов 2 (узлы 1, 3): у графа должен быть один вход — узел без предшественников"});
        // A graph with a problem has no time to show. The label is emptied and speaks its caption
        // alone, so no outdated number stays behind.
        QVERIFY(Form->maxTimeLabel->text().isEmpty());
        QCOMPARE(Spoken(Form->maxTimeLabel), QString("Максимальное время"));
        // The problem's nodes carry its mark in the node table.
        QCOMPARE(Form->nodeTable->item(0, 0)->toolTip(), QString("один из 2 входов"));
        QString warning;
        // Set up before save is called, because the message box blocks inside save and has to be
        // answered from there.
        WhenModal([&warning](QWidget* Box) {
            warning = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        Form->ChooseSaveFile = [] { return QString("never.dat"); };
        // A name is on offer, yet the faulty graph is refused and the editor does not take the
        // name over.
        QVERIFY(!Form->save());
        QVERIFY(warning.startsWith("Граф не сохранён:\nВходов 2"));
        QVERIFY(Form->FileName().isEmpty());
    }

    void theThirtyFirstNodeIsRefused() {
        // Fills the graph to its limit of 30 nodes, placed 15 pixels apart from x = 20 to x = 455.
        for (int k = 0; k < MaxVertices; ++k)
            QVERIFY(Form->AddNodeAt(QPoint(20 + 15 * k, 40)));
        QVERIFY(!Form->AddNodeAt(QPoint(300, 300)));
        QCOMPARE(Form->Model().Count(), MaxVertices);
        // The refusal names the limit and the number the node would have had.
        QCOMPARE(Form->RefusedReason(), QString("Узлов в графе не больше 30: 31-й узел не добавлен"));
    }

    void undoAndRedoTakeBackEveryKindOfEdit() {
        DrawChain(*Form);
        const int a = Form->Model().IdAt(1), b = Form->Model().IdAt(2);
        // The graph is recorded at the start and after each edit, so states[k] is what k edits
        // lead to. Five edits follow, which makes six states.
        std::vector<TEditorGraph> states{Form->Model().Graph()};
        QVERIFY(Form->SetNodeTime(b, 300));
        states.push_back(Form->Model().Graph());
        QVERIFY(Form->SetArcVolume(a, b, 17));
        states.push_back(Form->Model().Graph());
        QVERIFY(Form->RemoveArc(a, b));
        states.push_back(Form->Model().Graph());
        // Node 2 still has its arc to node 3 at this point, so undoing this step has to bring back
        // the arc together with the node.
        QVERIFY(Form->RemoveNode(b));
        states.push_back(Form->Model().Graph());
        QVERIFY(Form->AddNodeAt(QPoint(400, 400)));
        states.push_back(Form->Model().Graph());
        // The action names the latest edit, so the user can see what would be taken back.
        QCOMPARE(Form->undoAction->text(), QString("Отменить добавление узла"));

        // The last recorded state is the present one and is skipped. Five undo steps then lead
        // from states[4] back to states[0], each compared in full.
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            Form->undoAction->trigger();
            QCOMPARE(Form->Model().Graph(), *state);
        }
        // The table must follow the undo too: the time of node 2 is back from 300 to 1.
        QCOMPARE(Form->nodeTable->item(1, 1)->text(), QString("1"));
        // Redo starts at states[1], since states[0] is where the undo ended.
        for (size_t k = 1; k < states.size(); ++k) {
            Form->redoAction->trigger();
            QCOMPARE(Form->Model().Graph(), states[k]);
        }
        // After the fifth redo nothing is left to repeat.
        QVERIFY(!Form->redoAction->isEnabled());
    }

    void timesAndVolumesAreEditedInTheTablesAndInPlace() {
        DrawChain(*Form);
        const int a = Form->Model().IdAt(1), b = Form->Model().IdAt(2);
        // Setting the cell's data acts as an edit in the table: row 1 is node 2 and column 1 its
        // time. The checks that follow wait, as the change need not reach the model at once.
        Form->nodeTable->item(1, 1)->setData(Qt::EditRole, 250);
        QTRY_COMPARE(Form->Model().Node(b)->Time, 250);
        // The node times give 1 + 250 + 1 = 252, and the two arcs add the other 4.
        QCOMPARE(Form->maxTimeLabel->text(), QString("256 MT"));
        // Row 0 is the arc 1 → 2 and column 2 its volume.
        Form->arcTable->item(0, 2)->setData(Qt::EditRole, 12);
        QTRY_COMPARE(Form->Model().Arc(a, b)->Volume, 12);

        // In place: a double click on the node opens its editor, Return takes the number.
        QTest::mouseDClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, At(*Form, a));
        auto* editor = NumberEditor(Form->canvas);
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Время узла 1"));
        // The first value past the range 0 to 65535. It must be refused with a reason and the old
        // time of 1 kept, not cut down to fit 16 bits.
        editor->setText("65536");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Form->Model().Node(a)->Time, 1);
        QCOMPARE(Form->RefusedReason(), QString("Время узла 1 — целое от 0 до 65535: 65536 не принято"));
        QTest::mouseDClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, At(*Form, a));
        // Looked up again, because the second double click opens a new editor and the earlier
        // pointer may belong to a closed one.
        editor = NumberEditor(Form->canvas);
        QVERIFY(editor);
        editor->setText("40");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Form->Model().Node(a)->Time, 40);
        // And an arc's volume, from a double click on its line.
        QTest::mouseDClick(Form->canvas, Qt::LeftButton, Qt::NoModifier, (At(*Form, a) + At(*Form, b)) / 2);
        // The click was halfway between the nodes at (100, 80) and (100, 200), so at (100, 140),
        // on the line and away from both.
        editor = NumberEditor(Form->canvas);
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Объём дуги 1 → 2"));
        editor->setText("30");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Form->Model().Arc(a, b)->Volume, 30);
    }

    void savingRenumbersAndTheFileReadsBackTheSame() {
        // Drawn from the exit up: the arcs run from higher numbers to lower ones until the save.
        for (const QPoint at : {QPoint(100, 320), QPoint(100, 200), QPoint(100, 80)})
            QVERIFY(Form->AddNodeAt(at));
        // Named by place in the finished chain: high was added last and is number 3, but its arcs
        // make it the entry.
        const int low = Form->Model().IdAt(1), middle = Form->Model().IdAt(2), high = Form->Model().IdAt(3);
        QVERIFY(Form->AddArc(high, middle));
        QVERIFY(Form->AddArc(middle, low));
        QVERIFY(Form->SetNodeTime(high, 7));
        // The arcs run 3 → 2 → 1, against the numbering, which is what gives the save something to
        // renumber.
        QVERIFY(!Form->Model().IsTopological());

        QTemporaryDir dir;
        const QString file = dir.filePath("drawn.dat");
        Form->ChooseSaveFile = [&file] { return file; };
        QVERIFY(Form->save());
        // The file holds the node count, a row of arc volumes for each node, then the times. The
        // time 7 of the entry comes first, as the entry has become node 1.
        QCOMPARE(Bytes(file), QByteArray("3\r\n0 1 0\r\n0 0 1\r\n0 0 0\r\n7 1 1\r\n"));
        QVERIFY(Form->Model().IsTopological());
        // The id still finds the same node after the renumbering; only its number went from 3 to
        // 1.
        QCOMPARE(Form->Model().NumberOf(high), 1);
        QCOMPARE(Form->FileName(), file);
        QVERIFY(!Form->IsModified());
        QCOMPARE(Form->windowTitle(), QString("Редактор задачи — drawn.dat[*]"));
        const TTask read = ReadTask(file.toStdString());
        // Both graphs are compared as file text, which covers the count, the volumes and the times
        // at once.
        QCOMPARE(TaskFileText(read.Graf), TaskFileText(Form->Model().ToGraf()));

        // A save over a file that cannot be written leaves the old one whole.
        const QString blocked = dir.filePath("missing/drawn.dat");
        // The folder "missing" does not exist, so the file cannot be created there.
        Form->ChooseSaveFile = [&blocked] { return blocked; };
        // A new edit makes the editor modified again; otherwise the last check could not tell a
        // failed save from a good one.
        QVERIFY(Form->SetNodeTime(high, 8));
        QString message;
        WhenModal([&message](QWidget* Box) {
            message = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        QVERIFY(!Form->saveAs());
        QVERIFY(message.startsWith("Не удалось записать файл"));
        // A failed save keeps the earlier file name and the modified state, so the user can still
        // save the work.
        QCOMPARE(Form->FileName(), file);
        QVERIFY(Form->IsModified());
    }

    void bundledExamplesComeBackUnchanged() {
        QTemporaryDir dir;
        const QStringList examples = QDir(MVS_EXAMPLES).entryList({"*.dat"}, QDir::Files);
        // Guards the loop: with a wrong or empty folder it would run zero times and the test would
        // pass without checking anything.
        QVERIFY(examples.size() >= 9);
        for (const QString& name : examples) {
            const QString source = QString(MVS_EXAMPLES) + "/" + name;
            QVERIFY(Form->OpenFile(source));
            // The count is compared with what the file reader finds by itself, so the editor must
            // take over the whole graph.
            QCOMPARE(Form->Model().Count(), ReadTask(source.toStdString()).Graf.VertexCount);
            QVERIFY(!Form->IsModified());
            const QString copy = dir.filePath(name);
            QVERIFY(Form->SaveFile(copy));
            // Compared byte for byte, so spacing and line ends must survive as well as the
            // numbers. The file name is printed on failure, since one check serves the whole
            // folder.
            QVERIFY2(Bytes(copy) == Bytes(source), qPrintable(name));
        }
    }

    void closingWithUnsavedChangesAsks() {
        QVERIFY(Form->AddNodeAt(QPoint(100, 100)));
        int asked = 0;
        // Counts the questions as well as answering them, so that the test can tell a question
        // asked from one skipped.
        Form->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Cancel;
        };
        // Cancel must stop the closing, not just the saving: the window stays open.
        QVERIFY(!Form->close());
        QVERIFY(Form->isVisible());
        QCOMPARE(asked, 1);

        QTemporaryDir dir;
        const QString file = dir.filePath("kept.dat");
        Form->ChooseSaveFile = [&file] { return file; };
        Form->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Save;
        };
        // The answer Save leads on to the file chooser, as this task has no file yet, and the
        // window closes once the file is written.
        QVERIFY(Form->close());
        QCOMPARE(asked, 2);
        // One node: the count 1, a single row with volume 0 and the time 1.
        QCOMPARE(Bytes(file), QByteArray("1\r\n0\r\n1\r\n"));

        // Nothing changed since the save: no question.
        Form->show();
        QVERIFY(Form->close());
        QCOMPARE(asked, 2);
    }

    void theQuestionOffersSaveDiscardAndCancel() {
        QVERIFY(Form->AddNodeAt(QPoint(100, 100)));
        // With no replacement set, the editor asks with its real message box, which is what this
        // test looks at.
        Form->AskSaveChanges = nullptr;
        QStringList buttons;
        QString text;
        WhenModal([&](QWidget* Modal) {
            auto* box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(box);
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // Pressing a button ends the modal box; until then the trigger below does not return.
            box->button(QMessageBox::Discard)->click();
        });
        Form->newAction->trigger();
        // The order of buttons in a message box differs between platforms, so they are compared
        // sorted.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
        QCOMPARE(text, QString("Сохранить изменения в задаче «Новая задача»?"));
        QCOMPARE(Form->Model().Count(), 0);
        // Starting a new task also empties the undo history, so the discarded graph cannot be
        // brought back.
        QVERIFY(!Form->undoAction->isEnabled());
    }

    void generatorDialogMakesTheFamilyOfItsSeed() {
        TGenerateDialog dialog;
        QCOMPARE(dialog.familyComboBox->count(), 8);
        dialog.SetFamily(TGraphFamily::Gaussian);
        // The dialog is not shown here, so isVisible would be false for both fields; isVisibleTo
        // tells what would appear if it were.
        QVERIFY(dialog.sizeSpinBox->isVisibleTo(&dialog));
        QVERIFY(!dialog.nodesSpinBox->isVisibleTo(&dialog));
        QCOMPARE(dialog.resultLabel->text(), QString("узлов: 14, дуг: 19"));
        QCOMPARE(Spoken(dialog.resultLabel), QString("Получится: узлов: 14, дуг: 19"));
        // The same family, default options and seed 1 passed straight to the generator must give
        // the graph that the untouched dialog offers.
        const TGraf expected =
            GenerateGraf(TGraphFamily::Gaussian, DefaultGeneratorOptions(TGraphFamily::Gaussian), 1);
        // Checked before it is dereferenced, as bad input leaves no graph.
        QVERIFY(dialog.Generated());
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(expected));

        dialog.SetFamily(TGraphFamily::Layered);
        dialog.seedEdit->setText("77");
        // Changing the seed alone must be enough for the dialog to generate again, with no button
        // pressed.
        const TGraf seeded =
            GenerateGraf(TGraphFamily::Layered, DefaultGeneratorOptions(TGraphFamily::Layered), 77);
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(seeded));
        // A seed beyond 64 bits gives no graph, and says why.
        dialog.seedEdit->setText("18446744073709551616");
        // The seed typed is one more than the largest 64-bit number. It must be refused rather
        // than wrapped round to 0, and the create button goes off with it.
        QVERIFY(!dialog.Generated());
        QVERIFY(!dialog.createButton->isEnabled());
        QCOMPARE(dialog.resultLabel->text(), QString("Начальное число — целое от 0 до 18446744073709551615"));

        // From the editor: one undo step.
        WhenModal([](QWidget* Modal) {
            auto* generator = qobject_cast<TGenerateDialog*>(Modal);
            QVERIFY(generator);
            generator->SetFamily(TGraphFamily::Fft);
            generator->createButton->click();
        });
        Form->generateAction->trigger();
        // The ten nodes arrived together, and the undo text below names the family, so one undo
        // takes back the whole graph.
        QCOMPARE(Form->Model().Count(), 10);
        QCOMPARE(Remarks(*Form), QStringList{"Замечаний нет"});
        QCOMPARE(Form->undoAction->text(),
                 QString("Отменить создание графа «Быстрое преобразование Фурье (fft)»"));
    }

    void layOutPlacesTheNodesAsTheGraphPictureDoes() {
        QVERIFY(Form->OpenFile(Example));
        const TEditorGraph opened = Form->Model().Graph();
        const int id = Form->Model().IdAt(2);
        // Node 2 is moved away from where opening put it, so the layout action has something to
        // put back.
        Form->MoveNode(id, At(*Form, id), QPoint(30, 30));
        QCOMPARE(At(*Form, id), QPoint(30, 30));
        // Moving is no change of the file.
        QVERIFY(!Form->IsModified());
        Form->layOutAction->trigger();
        QCOMPARE(Form->Model().Graph(), opened);
    }

    void everyControlAndValueIsSpoken() {
        QVERIFY(Form->OpenFile(Example));
        QStringList silent;
        // Gathers the widgets that stay silent instead of stopping at the first, so one failure
        // names them together. Hidden widgets and Qt's own "qt_" parts are passed over. Those that
        // take no focus are too, except tool buttons, which can be used without it.
        for (QWidget* w : Form->findChildren<QWidget*>()) {
            if (w->isHidden() || w->objectName().startsWith("qt_") ||
                (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(w)))
                continue;
            // The inner parts of lists and tables, down to the second level, are skipped, since
            // the view itself speaks for them.
            if (qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())))
                continue;
            if (Spoken(w).trimmed().isEmpty())
                silent << w->objectName() + " " + w->metaObject()->className();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
        QCOMPARE(Spoken(Form->nodeCountLabel), QString("Узлов: 6"));
        // The value is taken from the label, so this checks how caption and value are joined and
        // not the number.
        QCOMPARE(Spoken(Form->maxTimeLabel), QString("Максимальное время: ") + Form->maxTimeLabel->text());
        QVERIFY(Form->maxTimeLabel->text().endsWith(" MT"));
        QCOMPARE(Spoken(Form->minTimeLabel), QString("Минимальное время: ") + Form->minTimeLabel->text());

        TGenerateDialog dialog;
        dialog.show();
        // Each family shows its own set of fields, so the dialog is gone through once for each.
        for (TGraphFamily family : GraphFamilies()) {
            dialog.SetFamily(family);
            for (QWidget* w : dialog.findChildren<QWidget*>()) {
                // The line edit inside a spin box or a combo box is skipped, as the control around
                // it carries the name.
                if (!w->isVisibleTo(&dialog) || w->focusPolicy() == Qt::NoFocus ||
                    qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                    qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                QVERIFY2(!Spoken(w).trimmed().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    void usedInTheTaskSetWithoutASave() {
        TMainForm main;
        // This editor comes from the main window and is not the one made in init, so it needs its
        // own answer to the question about changes.
        TTaskEditorForm* editor = main.TaskEditorForm();
        editor->AskSaveChanges = [] { return QMessageBox::Discard; };
        main.taskEditorAction->trigger();
        QVERIFY(editor->isVisible());
        QVERIFY(editor->useAction->isEnabled());
        DrawChain(*editor);
        editor->useAction->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        // A reference into the list, good only until the list changes; it is not used after the
        // next use of the editor's task.
        const TTask& used = main.ListedTasks().Tasks[0];
        QCOMPARE(used.Name, std::string("Новая задача"));
        // A task that was never saved has no file behind it, so its source stays empty and its
        // name is that of a new task.
        QVERIFY(used.Source.empty());
        QCOMPARE(TaskFileText(used.Graf), TaskFileText(editor->Model().ToGraf()));
        QCOMPARE(main.LoadedTaskCount(), uint8_t(1));
        QCOMPARE(main.tasksLabel->text().trimmed(), QString("Новая задача"));
        QVERIFY(main.modelButton->isEnabled());
        // Handing the task over is not a save, so the changes still count as unsaved.
        QVERIFY(editor->IsModified());

        // Used again after an edit: the task of that name is replaced, not added.
        QVERIFY(editor->SetNodeTime(editor->Model().IdAt(2), 99));
        editor->useAction->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        // Vertices is indexed by node number here: index 2 is node 2, whose time was just set.
        QCOMPARE(main.ListedTasks().Tasks[0].Graf.Vertices[2].Time, 99);

        // Beside opened files, up to eight.
        main.ChooseTaskFiles = [] { return QStringList(7, Example); };
        QTest::mouseClick(main.openButton, Qt::LeftButton);
        editor->useAction->trigger();
        // The seven opened files replaced the earlier list, and the editor's task was added behind
        // them: 7 + 1 = 8, so it sits at index 7.
        QCOMPARE(main.LoadedTaskCount(), uint8_t(8));
        QCOMPARE(main.ListedTasks().Tasks[7].Name, std::string("Новая задача"));
        // A task with another name cannot replace one in the list, so it would have to be a ninth.
        QVERIFY(editor->OpenFile(QString(MVS_EXAMPLES "/chain.dat")));
        QString refusal;
        WhenModal([&refusal](QWidget* Box) {
            refusal = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        editor->useAction->trigger();
        QCOMPARE(refusal, QString("В наборе уже 8 задач: задача «chain.dat» не добавлена"));
        QCOMPARE(main.LoadedTaskCount(), uint8_t(8));

        // The program does not end over the editor's unsaved changes when the question is cancelled.
        QVERIFY(editor->SetNodeTime(editor->Model().IdAt(1), 3));
        main.show();
        editor->AskSaveChanges = [] { return QMessageBox::Cancel; };
        // Cancel in the editor's question must hold back the main window too, so closing asks the
        // editor first.
        QVERIFY(!main.close());
        QVERIFY(editor->isVisible());
        editor->AskSaveChanges = [] { return QMessageBox::Discard; };
        QVERIFY(main.close());
    }

    void theGraphWindowOpensItsTaskInTheEditor() {
        TMainForm main;
        main.TaskEditorForm()->AskSaveChanges = [] { return QMessageBox::Discard; };
        main.ChooseTaskFiles = [] { return QStringList{Example}; };
        QTest::mouseClick(main.openButton, Qt::LeftButton);
        bool shown = false;
        // Runs while the graph window is open inside the trigger below. A failed check in here
        // leaves only this function, so the result is carried out in shown and checked again
        // outside.
        WhenModal([&](QWidget* Modal) {
            auto* draw = qobject_cast<TDrawForm*>(Modal);
            QVERIFY(draw);
            shown = draw->editButton->isVisible() && draw->editButton->isEnabled();
            QCOMPARE(Spoken(draw->editButton), QString("Редактировать граф задачи"));
            draw->editButton->click();
        });
        main.drawFormAction->trigger();
        QVERIFY(shown);
        // The edit button must also close the modal graph window, or the editor could not be used
        // behind it.
        QVERIFY(!main.DrawForm()->isVisible());
        QVERIFY(main.TaskEditorForm()->isVisible());
        // The editor opens the task's file itself, so a later save goes back to that file.
        QCOMPARE(main.TaskEditorForm()->FileName(), Example);
        QCOMPARE(main.TaskEditorForm()->Model().Count(), 6);
    }

    void aDotFileOpensIntoTheTaskSet() {
        QTemporaryDir dir;
        const QString file = dir.filePath("pair.gv");
        {
            // The inner block closes the file at its end, so the text is on disk before the main
            // window reads it.
            QFile dot(file);
            QVERIFY(dot.open(QIODevice::WriteOnly));
            dot.write("digraph pair { a [time=4]; b [time=6]; a -> b [volume=3]; }\n");
        }
        TMainForm main;
        main.ChooseTaskFiles = [&file] { return QStringList{file}; };
        QTest::mouseClick(main.openButton, Qt::LeftButton);
        QCOMPARE(main.tasksLabel->text().trimmed(), QString("pair.gv"));
        int nodes = 0;
        WhenModal([&nodes](QWidget* Modal) {
            auto* draw = qobject_cast<TDrawForm*>(Modal);
            // The task is checked before use, because the window may have none to show.
            QVERIFY(draw && draw->ShownTask());
            nodes = draw->ShownTask()->Graf.VertexCount;
            draw->close();
        });
        main.drawFormAction->trigger();
        QCOMPARE(nodes, 2);
        // And into the editor, which saves it back as DOT by the suffix.
        TTaskEditorForm* editor = main.TaskEditorForm();
        QVERIFY(editor->OpenFile(file));
        QCOMPARE(editor->Model().Count(), 2);
        QVERIFY(editor->SaveFile(dir.filePath("copy.dot")));
        // The copy is read again and written out in the plain format: a is node 1 with time 4, b
        // is node 2 with time 6, and the arc between them has volume 3.
        QCOMPARE(TaskFileText(ReadTask(dir.filePath("copy.dot").toStdString()).Graf),
                 std::string("2\r\n0 3\r\n0 0\r\n4 6\r\n"));
    }

  private:
    // Owned by the test: made in init, deleted in cleanup and null in between.
    TTaskEditorForm* Form = nullptr;
};

// Provides main with the application object and runs the private slots as tests.
QTEST_MAIN(TaskEditorUnitTest)
#include "TaskEditorUnitTest.moc"
