// The task editor window: edits with the mouse and in the tables, undo and redo, saving, the questions about
// unsaved changes, the generator dialog, and the way to and from the main window's task set.
#include "TaskEditorWindow.h"
#include "GenerateDialog.h"
#include "GraphWindow.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "Widgets.h"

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

const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

QByteArray Bytes(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPoint At(const TaskEditorWindow& Window, int Id) {
    const TEditorNode* node = Window.Model().Node(Id);
    return node ? QPoint(node->X, node->Y) : QPoint();
}

// A press on one node, a move and a release on another, as a hand draws an arc.
void Drag(QWidget* Canvas, QPoint From, QPoint To) {
    QTest::mousePress(Canvas, Qt::LeftButton, Qt::NoModifier, From);
    QMouseEvent move(QEvent::MouseMove, To, Canvas->mapToGlobal(To), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Canvas, &move);
    QTest::mouseRelease(Canvas, Qt::LeftButton, Qt::NoModifier, To);
}

// The in-place editor the canvas shows now (one closed before may linger hidden until it is deleted).
QLineEdit* NumberEditor(QWidget* Canvas) {
    for (QLineEdit* editor : Canvas->findChildren<QLineEdit*>("numberEditor"))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

QString Spoken(QWidget* Widget) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(Widget);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

QStringList Remarks(const TaskEditorWindow& Window) {
    QStringList texts;
    for (int row = 0; row < Window.problemList->count(); ++row)
        texts << Window.problemList->item(row)->text();
    return texts;
}

} // namespace

class TaskEditorWindowTest : public QObject {
    Q_OBJECT

    // Nodes 1 → 2 → 3 added on the canvas by double clicks, the arcs drawn with the mouse.
    static void DrawChain(TaskEditorWindow& Window) {
        for (const QPoint at : {QPoint(100, 80), QPoint(100, 200), QPoint(100, 320)})
            QTest::mouseDClick(Window.canvas, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(Window.Model().Count(), 3);
        const int a = Window.Model().IdAt(1), b = Window.Model().IdAt(2), c = Window.Model().IdAt(3);
        Drag(Window.canvas, At(Window, a), At(Window, b));
        Drag(Window.canvas, At(Window, b), At(Window, c));
        QCOMPARE(Window.Model().Graph().Arcs.size(), size_t(2));
    }

  private slots:
    void init() {
        Window = new TaskEditorWindow;
        Window->resize(1100, 680);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        // Nothing here asks unless a test wants it to.
        Window->AskSaveChanges = [] { return QMessageBox::Discard; };
    }

    void cleanup() {
        delete Window;
        Window = nullptr;
    }

    void aGraphOfOneNodeIsWholeAndItsTimesShown() {
        QCOMPARE(Window->windowTitle(), QString("Редактор задачи — Новая задача[*]"));
        QCOMPARE(Remarks(*Window), QStringList{"В графе нет узлов"});
        QTest::mouseDClick(Window->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(Window->Model().Count(), 1);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        QCOMPARE(Window->nodeCountLabel->text(), QString("1"));
        QCOMPARE(Window->maxTimeLabel->text(), QString("1 MT"));
        QCOMPARE(Window->minTimeLabel->text(), QString("1 MT"));
        QVERIFY(Window->IsModified());
        QVERIFY(Window->isWindowModified());
    }

    void arcsAreDrawnWithTheMouseAndACycleIsRefusedWithItsReason() {
        DrawChain(*Window);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        const int first = Window->Model().IdAt(1), last = Window->Model().IdAt(3);
        const TEditorGraph before = Window->Model().Graph();
        const int steps = Window->undoStack->count();
        Drag(Window->canvas, At(*Window, last), At(*Window, first));
        QCOMPARE(Window->Model().Graph(), before);
        QCOMPARE(Window->undoStack->count(), steps);
        QCOMPARE(Window->RefusedReason(), QString("Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        QCOMPARE(Remarks(*Window).first(), QString("Не сделано: Дуга 3 → 1 замкнула бы цикл 1 → 2 → 3 → 1"));
        // The next edit that is made clears the reason.
        QVERIFY(Window->SetNodeTime(first, 9));
        QVERIFY(Window->RefusedReason().isEmpty());
        QVERIFY(Window->statusBar()->currentMessage().isEmpty());
    }

    void deletingTheEntryNodeLeavesTwoEntriesMarked() {
        DrawChain(*Window);
        QTest::mouseDClick(Window->canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 80));
        const int entry = Window->Model().IdAt(1), extra = Window->Model().IdAt(4);
        QVERIFY(Window->AddArc(entry, extra));
        QVERIFY(Window->AddArc(extra, Window->Model().IdAt(3)));
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        // Picked with the mouse, removed with Delete.
        QTest::mouseClick(Window->canvas, Qt::LeftButton, Qt::NoModifier, At(*Window, entry));
        QCOMPARE(Window->SelectedNode(), entry);
        Window->deleteAction->trigger();
        QCOMPARE(Window->Model().Count(), 3);
        QCOMPARE(
            Remarks(*Window),
            QStringList{"Входов 2 (узлы 1, 3): у графа должен быть один вход — узел без предшественников"});
        QVERIFY(Window->maxTimeLabel->text().isEmpty());
        QCOMPARE(Spoken(Window->maxTimeLabel), QString("Максимальное время"));
        // The problem's nodes carry its mark in the node table.
        QCOMPARE(Window->nodeTable->item(0, 0)->toolTip(), QString("один из 2 входов"));
        QString warning;
        WhenModal([&warning](QWidget* Box) {
            warning = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        Window->ChooseSaveFile = [] { return QString("never.dat"); };
        QVERIFY(!Window->save());
        QVERIFY(warning.startsWith("Граф не сохранён:\nВходов 2"));
        QVERIFY(Window->FileName().isEmpty());
    }

    void theThirtyFirstNodeIsRefused() {
        for (int k = 0; k < MaxNodes; ++k)
            QVERIFY(Window->AddNodeAt(QPoint(20 + 15 * k, 40)));
        QVERIFY(!Window->AddNodeAt(QPoint(300, 300)));
        QCOMPARE(Window->Model().Count(), MaxNodes);
        QCOMPARE(Window->RefusedReason(), QString("Узлов в графе не больше 30: 31-й узел не добавлен"));
    }

    void undoAndRedoTakeBackEveryKindOfEdit() {
        DrawChain(*Window);
        const int a = Window->Model().IdAt(1), b = Window->Model().IdAt(2);
        std::vector<TEditorGraph> states{Window->Model().Graph()};
        QVERIFY(Window->SetNodeTime(b, 300));
        states.push_back(Window->Model().Graph());
        QVERIFY(Window->SetArcVolume(a, b, 17));
        states.push_back(Window->Model().Graph());
        QVERIFY(Window->RemoveArc(a, b));
        states.push_back(Window->Model().Graph());
        QVERIFY(Window->RemoveNode(b));
        states.push_back(Window->Model().Graph());
        QVERIFY(Window->AddNodeAt(QPoint(400, 400)));
        states.push_back(Window->Model().Graph());
        QCOMPARE(Window->undoAction->text(), QString("Отменить добавление узла"));

        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            Window->undoAction->trigger();
            QCOMPARE(Window->Model().Graph(), *state);
        }
        QCOMPARE(Window->nodeTable->item(1, 1)->text(), QString("1"));
        for (size_t k = 1; k < states.size(); ++k) {
            Window->redoAction->trigger();
            QCOMPARE(Window->Model().Graph(), states[k]);
        }
        QVERIFY(!Window->redoAction->isEnabled());
    }

    void timesAndVolumesAreEditedInTheTablesAndInPlace() {
        DrawChain(*Window);
        const int a = Window->Model().IdAt(1), b = Window->Model().IdAt(2);
        Window->nodeTable->item(1, 1)->setData(Qt::EditRole, 250);
        QTRY_COMPARE(Window->Model().Node(b)->Time, 250);
        QCOMPARE(Window->maxTimeLabel->text(), QString("256 MT"));
        Window->arcTable->item(0, 2)->setData(Qt::EditRole, 12);
        QTRY_COMPARE(Window->Model().Arc(a, b)->Volume, 12);

        // In place: a double click on the node opens its editor, Return takes the number.
        QTest::mouseDClick(Window->canvas, Qt::LeftButton, Qt::NoModifier, At(*Window, a));
        auto* editor = NumberEditor(Window->canvas);
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Время узла 1"));
        editor->setText("65536");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Model().Node(a)->Time, 1);
        QCOMPARE(Window->RefusedReason(), QString("Время узла 1 — целое от 0 до 65535: 65536 не принято"));
        QTest::mouseDClick(Window->canvas, Qt::LeftButton, Qt::NoModifier, At(*Window, a));
        editor = NumberEditor(Window->canvas);
        QVERIFY(editor);
        editor->setText("40");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Model().Node(a)->Time, 40);
        // And an arc's volume, from a double click on its line.
        QTest::mouseDClick(Window->canvas, Qt::LeftButton, Qt::NoModifier,
                           (At(*Window, a) + At(*Window, b)) / 2);
        editor = NumberEditor(Window->canvas);
        QVERIFY(editor);
        QCOMPARE(Spoken(editor), QString("Объём дуги 1 → 2"));
        editor->setText("30");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Window->Model().Arc(a, b)->Volume, 30);
    }

    void savingRenumbersAndTheFileReadsBackTheSame() {
        // Drawn from the exit up: the arcs run from higher numbers to lower ones until the save.
        for (const QPoint at : {QPoint(100, 320), QPoint(100, 200), QPoint(100, 80)})
            QVERIFY(Window->AddNodeAt(at));
        const int low = Window->Model().IdAt(1), middle = Window->Model().IdAt(2),
                  high = Window->Model().IdAt(3);
        QVERIFY(Window->AddArc(high, middle));
        QVERIFY(Window->AddArc(middle, low));
        QVERIFY(Window->SetNodeTime(high, 7));
        QVERIFY(!Window->Model().IsTopological());

        QTemporaryDir dir;
        const QString file = dir.filePath("drawn.dat");
        Window->ChooseSaveFile = [&file] { return file; };
        QVERIFY(Window->save());
        QCOMPARE(Bytes(file), QByteArray("3\r\n0 1 0\r\n0 0 1\r\n0 0 0\r\n7 1 1\r\n"));
        QVERIFY(Window->Model().IsTopological());
        QCOMPARE(Window->Model().NumberOf(high), 1);
        QCOMPARE(Window->FileName(), file);
        QVERIFY(!Window->IsModified());
        QCOMPARE(Window->windowTitle(), QString("Редактор задачи — drawn.dat[*]"));
        const TTask read = ReadTask(file.toStdString());
        QCOMPARE(TaskFileText(read.Graph), TaskFileText(Window->Model().ToGraph()));

        // A save over a file that cannot be written leaves the old one whole.
        const QString blocked = dir.filePath("missing/drawn.dat");
        Window->ChooseSaveFile = [&blocked] { return blocked; };
        QVERIFY(Window->SetNodeTime(high, 8));
        QString message;
        WhenModal([&message](QWidget* Box) {
            message = qobject_cast<QMessageBox*>(Box)->text();
            qobject_cast<QMessageBox*>(Box)->accept();
        });
        QVERIFY(!Window->saveAs());
        QVERIFY(message.startsWith("Не удалось записать файл"));
        QCOMPARE(Window->FileName(), file);
        QVERIFY(Window->IsModified());
    }

    void bundledExamplesComeBackUnchanged() {
        QTemporaryDir dir;
        const QStringList examples = QDir(MVS_EXAMPLES).entryList({"*.dat"}, QDir::Files);
        QVERIFY(examples.size() >= 9);
        for (const QString& name : examples) {
            const QString source = QString(MVS_EXAMPLES) + "/" + name;
            QVERIFY(Window->OpenFile(source));
            QCOMPARE(Window->Model().Count(), ReadTask(source.toStdString()).Graph.NodeCount);
            QVERIFY(!Window->IsModified());
            const QString copy = dir.filePath(name);
            QVERIFY(Window->SaveFile(copy));
            QVERIFY2(Bytes(copy) == Bytes(source), qPrintable(name));
        }
    }

    void closingWithUnsavedChangesAsks() {
        QVERIFY(Window->AddNodeAt(QPoint(100, 100)));
        int asked = 0;
        Window->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Cancel;
        };
        QVERIFY(!Window->close());
        QVERIFY(Window->isVisible());
        QCOMPARE(asked, 1);

        QTemporaryDir dir;
        const QString file = dir.filePath("kept.dat");
        Window->ChooseSaveFile = [&file] { return file; };
        Window->AskSaveChanges = [&asked] {
            ++asked;
            return QMessageBox::Save;
        };
        QVERIFY(Window->close());
        QCOMPARE(asked, 2);
        QCOMPARE(Bytes(file), QByteArray("1\r\n0\r\n1\r\n"));

        // Nothing changed since the save: no question.
        Window->show();
        QVERIFY(Window->close());
        QCOMPARE(asked, 2);
    }

    void theQuestionOffersSaveDiscardAndCancel() {
        QVERIFY(Window->AddNodeAt(QPoint(100, 100)));
        Window->AskSaveChanges = nullptr;
        QStringList buttons;
        QString text;
        WhenModal([&](QWidget* Modal) {
            auto* box = qobject_cast<QMessageBox*>(Modal);
            QVERIFY(box);
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            box->button(QMessageBox::Discard)->click();
        });
        Window->newAction->trigger();
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
        QCOMPARE(text, QString("Сохранить изменения в задаче «Новая задача»?"));
        QCOMPARE(Window->Model().Count(), 0);
        QVERIFY(!Window->undoAction->isEnabled());
    }

    void generatorDialogMakesTheFamilyOfItsSeed() {
        GenerateDialog dialog;
        QCOMPARE(dialog.familyComboBox->count(), 8);
        dialog.SetFamily(TGraphFamily::Gaussian);
        QVERIFY(dialog.sizeSpinBox->isVisibleTo(&dialog));
        QVERIFY(!dialog.nodesSpinBox->isVisibleTo(&dialog));
        QCOMPARE(dialog.resultLabel->text(), QString("узлов: 14, дуг: 19"));
        QCOMPARE(Spoken(dialog.resultLabel), QString("Получится: узлов: 14, дуг: 19"));
        const TTaskGraph expected =
            GenerateGraph(TGraphFamily::Gaussian, DefaultGeneratorOptions(TGraphFamily::Gaussian), 1);
        QVERIFY(dialog.Generated());
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(expected));

        dialog.SetFamily(TGraphFamily::Layered);
        dialog.seedEdit->setText("77");
        const TTaskGraph seeded =
            GenerateGraph(TGraphFamily::Layered, DefaultGeneratorOptions(TGraphFamily::Layered), 77);
        QCOMPARE(TaskFileText(*dialog.Generated()), TaskFileText(seeded));
        // A seed beyond 64 bits gives no graph, and says why.
        dialog.seedEdit->setText("18446744073709551616");
        QVERIFY(!dialog.Generated());
        QVERIFY(!dialog.createButton->isEnabled());
        QCOMPARE(dialog.resultLabel->text(), QString("Начальное число — целое от 0 до 18446744073709551615"));

        // From the editor: one undo step.
        WhenModal([](QWidget* Modal) {
            auto* generator = qobject_cast<GenerateDialog*>(Modal);
            QVERIFY(generator);
            generator->SetFamily(TGraphFamily::Fft);
            generator->createButton->click();
        });
        Window->generateAction->trigger();
        QCOMPARE(Window->Model().Count(), 10);
        QCOMPARE(Remarks(*Window), QStringList{"Замечаний нет"});
        QCOMPARE(Window->undoAction->text(),
                 QString("Отменить создание графа «Быстрое преобразование Фурье (fft)»"));
    }

    void layOutPlacesTheNodesAsTheGraphPictureDoes() {
        QVERIFY(Window->OpenFile(Example));
        const TEditorGraph opened = Window->Model().Graph();
        const int id = Window->Model().IdAt(2);
        Window->MoveNode(id, At(*Window, id), QPoint(30, 30));
        QCOMPARE(At(*Window, id), QPoint(30, 30));
        // Moving is no change of the file.
        QVERIFY(!Window->IsModified());
        Window->layOutAction->trigger();
        QCOMPARE(Window->Model().Graph(), opened);
    }

    void everyControlAndValueIsSpoken() {
        QVERIFY(Window->OpenFile(Example));
        QStringList silent;
        for (QWidget* w : Window->findChildren<QWidget*>()) {
            if (w->isHidden() || w->objectName().startsWith("qt_") ||
                (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(w)))
                continue;
            if (qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget())))
                continue;
            if (Spoken(w).trimmed().isEmpty())
                silent << w->objectName() + " " + w->metaObject()->className();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
        QCOMPARE(Spoken(Window->nodeCountLabel), QString("Узлов: 6"));
        QCOMPARE(Spoken(Window->maxTimeLabel),
                 QString("Максимальное время: ") + Window->maxTimeLabel->text());
        QVERIFY(Window->maxTimeLabel->text().endsWith(" MT"));
        QCOMPARE(Spoken(Window->minTimeLabel), QString("Минимальное время: ") + Window->minTimeLabel->text());

        GenerateDialog dialog;
        dialog.show();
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
        Child<QAction>(main, "taskEditorAction")->trigger();
        QVERIFY(editor->isVisible());
        QVERIFY(editor->useAction->isEnabled());
        DrawChain(*editor);
        editor->useAction->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        const TTask& used = main.ListedTasks().Tasks[0];
        QCOMPARE(used.Name, std::string("Новая задача"));
        QVERIFY(used.Source.empty());
        QCOMPARE(TaskFileText(used.Graph), TaskFileText(editor->Model().ToGraph()));
        QCOMPARE(main.LoadedTaskCount(), uint8_t(1));
        QCOMPARE(Child<QLabel>(main, "tasksLabel")->text().trimmed(), QString("Новая задача"));
        QVERIFY(Child<QPushButton>(main, "modelButton")->isEnabled());
        QVERIFY(editor->IsModified());

        // Used again after an edit: the task of that name is replaced, not added.
        QVERIFY(editor->SetNodeTime(editor->Model().IdAt(2), 99));
        editor->useAction->trigger();
        QCOMPARE(main.ListedTasks().Count(), 1);
        QCOMPARE(main.ListedTasks().Tasks[0].Graph.Nodes[2].Time, 99);

        // Beside opened files, up to eight.
        main.ChooseTaskFiles = [] { return QStringList(7, Example); };
        QTest::mouseClick(Child<QPushButton>(main, "openButton"), Qt::LeftButton);
        editor->useAction->trigger();
        QCOMPARE(main.LoadedTaskCount(), uint8_t(8));
        QCOMPARE(main.ListedTasks().Tasks[7].Name, std::string("Новая задача"));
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
            shown = Child<QToolButton>(*draw, "editButton")->isVisible() &&
                    Child<QToolButton>(*draw, "editButton")->isEnabled();
            QCOMPARE(Spoken(Child<QToolButton>(*draw, "editButton")), QString("Редактировать граф задачи"));
            Child<QToolButton>(*draw, "editButton")->click();
        });
        Child<QAction>(main, "graphWindowAction")->trigger();
        QVERIFY(shown);
        QVERIFY(!main.graphWindow()->isVisible());
        QVERIFY(main.editorWindow()->isVisible());
        QCOMPARE(main.editorWindow()->FileName(), Example);
        QCOMPARE(main.editorWindow()->Model().Count(), 6);
    }

    void aDotFileOpensIntoTheTaskSet() {
        QTemporaryDir dir;
        const QString file = dir.filePath("pair.gv");
        {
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
            draw->close();
        });
        Child<QAction>(main, "graphWindowAction")->trigger();
        QCOMPARE(nodes, 2);
        // And into the editor, which saves it back as DOT by the suffix.
        TaskEditorWindow* editor = main.editorWindow();
        QVERIFY(editor->OpenFile(file));
        QCOMPARE(editor->Model().Count(), 2);
        QVERIFY(editor->SaveFile(dir.filePath("copy.dot")));
        QCOMPARE(TaskFileText(ReadTask(dir.filePath("copy.dot").toStdString()).Graph),
                 std::string("2\r\n0 3\r\n0 0\r\n4 6\r\n"));
    }

  private:
    TaskEditorWindow* Window = nullptr;
};

QTEST_MAIN(TaskEditorWindowTest)
#include "TaskEditorWindowTest.moc"
