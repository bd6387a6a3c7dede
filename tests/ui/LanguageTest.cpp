// The windows in English and in Russian: every caption fits its widget in both, English shows no Russian
// caption, and an English run shows the numbers of the Russian one.
#include "ComparisonWindow.h"
#include "ElidedLabel.h"
#include "English.h"
#include "GenerateDialog.h"
#include "GraphWindow.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "OptimalSearchWindow.h"
#include "PracticeWindow.h"
#include "RunDialog.h"
#include "StepPanel.h"
#include "SummaryWindow.h"
#include "TaskEditorWindow.h"
#include "TimeDiagramWindow.h"
#include "Translation.h"
#include "ValueLabel.h"
#include "Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/timediagram/");

bool HasCyrillic(const QString& Text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return Text.contains(cyrillic);
}

// The least room a button's frame leaves each side of its text.
constexpr int ButtonPadding = 3;

// The widest line of a caption as Widget's font draws it.
int TextWidth(const QWidget* Widget, const QString& Text) {
    int widest = 0;
    for (const QString& line : QString(Text).remove(u'&').split(u'\n'))
        // Blanks at the end of a line take no room on the screen.
        widest = std::max(widest, Widget->fontMetrics().horizontalAdvance(line.trimmed()));
    return widest;
}

// The captions of Window's shown labels, buttons and group boxes that are wider than their widget, and, in
// English, those still in Russian. Value labels show data (task names, the model's texts) and are left out.
QStringList CaptionFaults(QWidget* Window, bool English) {
    QStringList faults;
    const auto fault = [&](QWidget* Widget, const QString& Text, const char* Why) {
        faults << QStringLiteral("%1 %2 \"%3\" (%4)")
                      .arg(QString::fromLatin1(Widget->metaObject()->className()), Widget->objectName(), Text,
                           QString::fromLatin1(Why));
    };
    for (QWidget* widget : Window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(Window) || widget->window() != Window)
            continue;
        QString text;
        int room = widget->contentsRect().width();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->property(ValueCaptionProperty).isValid() || dynamic_cast<ElidedLabel*>(label) ||
                label->wordWrap() || label->textFormat() == Qt::RichText ||
                Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            room -= 2 * label->margin() + std::max(0, label->indent());
        } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
            // An icon-only tool button shows no text.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->text().isEmpty())
                continue;
            text = tool->text();
            room = tool->width() - (tool->icon().isNull() ? 0 : tool->iconSize().width()) - 2 * ButtonPadding;
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            text = push->text();
            room = push->width() - (push->icon().isNull() ? 0 : push->iconSize().width()) - 2 * ButtonPadding;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A check box or a radio button: its indicator and its text are its size hint.
            text = button->text();
            if (!text.isEmpty() && button->width() < button->sizeHint().width())
                fault(button, text, "narrower than its text");
            room = std::numeric_limits<int>::max();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        if (TextWidth(widget, text) > room)
            fault(widget, text,
                  qPrintable(QStringLiteral("%1 pixels wide in %2").arg(TextWidth(widget, text)).arg(room)));
        if (English && HasCyrillic(text))
            fault(widget, text, "in Russian");
    }
    if (English && HasCyrillic(Window->windowTitle()))
        faults << QStringLiteral("window title \"%1\" in Russian").arg(Window->windowTitle());
    return faults;
}

void Open(MainWindow& Window, const QStringList& Files) {
    Window.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Child<QPushButton>(Window, "openButton"), Qt::LeftButton);
}

// The numbers in a text, in their order: what must not change with the language.
QStringList Numbers(const QString& Text) {
    static const QRegularExpression number(QStringLiteral("[0-9]+(?:[.,][0-9]+)?"));
    QStringList found;
    for (const QRegularExpressionMatch& match : number.globalMatch(Text))
        found << match.captured();
    return found;
}

QStringList TableNumbers(const QTableWidget* Table) {
    QStringList found;
    for (int r = 0; r < Table->rowCount(); ++r)
        for (int c = 0; c < Table->columnCount(); ++c)
            if (Table->item(r, c))
                found << Numbers(Table->item(r, c)->text());
    return found;
}

// Runs the tasks on 2 processors and 1 bus and returns every number the time diagram window shows.
QStringList RunNumbers(MainWindow& Window) {
    QStringList numbers;
    WhenModal([&](QWidget* dialog) {
        WhenModal(
            [&](QWidget* diagram) {
                TimeDiagramWindow* shown = Window.timeDiagramWindow();
                for (QLabel* label : shown->findChildren<QLabel*>())
                    numbers << label->objectName() + QStringLiteral("=") + Numbers(label->text()).join(u' ');
                for (QTableWidget* table : shown->findChildren<QTableWidget*>())
                    numbers << table->objectName() + QStringLiteral("=") + TableNumbers(table).join(u' ');
                diagram->close();
            },
            dialog);
        QTest::mouseClick(Child<QPushButton>(*Window.runDialog(), "okButton"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(Window, "modelButton"), Qt::LeftButton);
    return numbers;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
  private slots:
    void languageFollowsTheTranslation() {
        QCOMPARE(ShownLanguage(), mvs::TLanguage::Russian);
        {
            TEnglish english(true);
            QCOMPARE(ShownLanguage(), mvs::TLanguage::English);
            MainWindow form;
            QCOMPARE(Child<QPushButton>(form, "modelButton")->text(), QStringLiteral("Model"));
            QCOMPARE(form.windowTitle(), QStringLiteral("Multiprocessor System Modelling"));
        }
        QCOMPARE(ShownLanguage(), mvs::TLanguage::Russian);
        MainWindow form;
        QCOMPARE(Child<QPushButton>(form, "modelButton")->text(), QStringLiteral("Моделировать"));
    }

    // The menu asks for the other language only: the one the windows speak is no change.
    void languageMenuAsksForTheOtherLanguage() {
        MainWindow form;
        QSignalSpy chosen(&form, &MainWindow::languageChosen);
        auto* russian = form.findChild<QAction*>(QStringLiteral("russianAction"));
        auto* english = form.findChild<QAction*>(QStringLiteral("englishAction"));
        QVERIFY(russian && english);
        QVERIFY(russian->isChecked());
        russian->trigger();
        QCOMPARE(chosen.size(), 0);
        english->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].value<mvs::TLanguage>(), mvs::TLanguage::English);

        TEnglish translation(true);
        MainWindow englishForm;
        QSignalSpy back(&englishForm, &MainWindow::languageChosen);
        QVERIFY(englishForm.findChild<QAction*>(QStringLiteral("englishAction"))->isChecked());
        englishForm.findChild<QAction*>(QStringLiteral("russianAction"))->trigger();
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0][0].value<mvs::TLanguage>(), mvs::TLanguage::Russian);
    }

    // Every edit's undo and redo commands read as a sentence: "Отменить дугу", not "Отменить дуга".
    void theEditorsUndoTextsReadInBothLanguages_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Russian") << false
                                 << QStringList{
                                        "Отменить добавление узла",     "Отменить дугу 2 → 1",
                                        "Отменить время узла 1",        "Отменить объём дуги 2 → 1",
                                        "Отменить перемещение узла 1",  "Отменить перенумерацию узлов",
                                        "Отменить удаление дуги 1 → 2", "Отменить удаление узла 2",
                                        "Повторить удаление узла 2"};
        QTest::newRow("English") << true
                                 << QStringList{"Undo adding a node",
                                                "Undo adding arc 2 → 1",
                                                "Undo setting the time of node 1",
                                                "Undo setting the volume of arc 2 → 1",
                                                "Undo moving node 1",
                                                "Undo renumbering the nodes",
                                                "Undo removing arc 1 → 2",
                                                "Undo removing node 2",
                                                "Redo removing node 2"};
    }
    void theEditorsUndoTextsReadInBothLanguages() {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        TEnglish translation(english);
        TaskEditorWindow editor;
        editor.AskSaveChanges = [] { return QMessageBox::Discard; };
        QAction* undo = Child<QAction>(editor, "undoAction");
        QStringList shown;
        QVERIFY(editor.AddNodeAt(QPoint(100, 300)));
        shown << undo->text();
        QVERIFY(editor.AddNodeAt(QPoint(100, 100)));
        const int low = editor.Graph().IdAt(1), high = editor.Graph().IdAt(2);
        QVERIFY(editor.AddArc(high, low));
        shown << undo->text();
        QVERIFY(editor.SetNodeTime(low, 5));
        shown << undo->text();
        QVERIFY(editor.SetArcVolume(high, low, 5));
        shown << undo->text();
        editor.MoveNode(low, QPoint(200, 300));
        shown << undo->text();
        QTemporaryDir dir;
        QVERIFY(editor.SaveFile(dir.filePath("renumbered.dat")));
        shown << undo->text();
        QVERIFY(editor.RemoveArc(high, low));
        shown << undo->text();
        QVERIFY(editor.RemoveNode(low));
        shown << undo->text();
        undo->trigger();
        shown << Child<QAction>(editor, "redoAction")->text();
        QCOMPARE(shown, texts);
    }

    // A typed strategy is found among the items as the language shows them, in either language.
    void typedItemTextChoosesTheStrategy_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void typedItemTextChoosesTheStrategy() {
        QFETCH(bool, english);
        TEnglish translation(english);
        MainWindow form;
        QComboBox* strategies = Child<QComboBox>(form, "strategyComboBox");
        // Typed whole, as an input method commits it.
        auto type = [&](const QString& Text) {
            strategies->lineEdit()->selectAll();
            QInputMethodEvent event;
            event.setCommitString(Text);
            QApplication::sendEvent(strategies->lineEdit(), &event);
        };
        for (int item = strategies->count() - 1; item >= 0; --item) {
            type(strategies->itemText(item));
            QCOMPARE(int(form.SelectedStrategy()), strategies->itemData(item).toInt());
        }
        const uint8_t kept = form.SelectedStrategy();
        type(strategies->itemText(0).left(3));
        QCOMPARE(form.SelectedStrategy(), kept);
    }

    void everyWindowsCaptionsFit_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Russian") << false;
        QTest::newRow("English") << true;
    }
    void everyWindowsCaptionsFit() {
        QFETCH(bool, english);
        TEnglish translation(english);
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Open(form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
        QStringList faults = CaptionFaults(&form, english);
        GenerateDialog generate;
        const QList<QWidget*> windows = {
            form.runDialog(),     form.graphWindow(),    form.timeDiagramWindow(),
            form.summaryWindow(), form.searchWindow(),   form.comparisonWindow(),
            form.editorWindow(),  form.practiceWindow(), &generate};
        // The summary and the comparison work when shown: on the opened tasks, as the main window gives them,
        // and to the end before their captions are read, so that no message of theirs can come up and their
        // results are part of the layout.
        form.summaryWindow()->SetTaskSet(form.TasksInUse());
        form.comparisonWindow()->SetTaskSet(form.TasksInUse());
        form.comparisonWindow()->SetConfiguration(2, 1);
        // The practice at its first decision, as the main window opens it.
        form.practiceWindow()->SetTaskSet(form.TasksInUse(), form.Configuration());
        QSignalSpy swept(form.summaryWindow(), &SummaryWindow::sweepFinished);
        QSignalSpy compared(form.comparisonWindow(), &ComparisonWindow::comparisonFinished);
        for (QWidget* window : windows) {
            // Shown without their modal loops: the layout is what counts here.
            window->setWindowModality(Qt::NonModal);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (window == form.summaryWindow() && swept.isEmpty())
                QVERIFY(swept.wait(20000));
            if (window == form.comparisonWindow() && compared.isEmpty())
                QVERIFY(compared.wait(20000));
            faults << CaptionFaults(window, english);
            // The time diagram's information pages, the step-through among them, each in its turn.
            if (window == form.timeDiagramWindow()) {
                Child<QCheckBox>(*form.timeDiagramWindow(), "informationCheckBox")->setChecked(true);
                QTabWidget* pages = Child<QTabWidget>(*form.timeDiagramWindow(), "infoPages");
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentIndex(page);
                    QCoreApplication::processEvents();
                    faults << CaptionFaults(window, english);
                }
                Child<QCheckBox>(*form.timeDiagramWindow(), "informationCheckBox")->setChecked(false);
            }
            window->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void englishRunShowsTheRussianNumbers() {
        const auto run = [](bool English) {
            TEnglish translation(English);
            MainWindow form;
            form.show();
            if (!QTest::qWaitForWindowExposed(&form))
                return QStringList();
            Open(form, {Data + "A.dat", Data + "B.dat", Data + "C.dat"});
            Child<QSpinBox>(form, "cpuSpinBox")->setValue(2);
            Child<QSpinBox>(form, "busSpinBox")->setValue(1);
            return RunNumbers(form);
        };
        const QStringList russian = run(false);
        QVERIFY(!russian.isEmpty());
        QCOMPARE(run(true), russian);
    }

    // The main window built again in the other language shows the tasks the last one had open.
    void windowsBuiltAgainKeepTheOpenedTasks() {
        MainWindow::TChoices kept;
        QString tasks;
        mvs::TTaskPriorities priorities = mvs::DefaultTaskPriorities();
        priorities[1] = 2;
        priorities[2] = 1;
        {
            MainWindow before;
            before.show();
            QVERIFY(QTest::qWaitForWindowExposed(&before));
            Open(before, {Data + "A.dat", Data + "B.dat"});
            Child<QSpinBox>(before, "cpuSpinBox")->setValue(4);
            Child<QSpinBox>(before, "busSpinBox")->setValue(3);
            QComboBox* strategies = Child<QComboBox>(before, "strategyComboBox");
            strategies->setCurrentIndex(strategies->count() - 1);
            Child<QCheckBox>(before, "prioritiesCheckBox")->setChecked(true);
            kept = before.Choices();
            kept.Configuration.Priorities = priorities;
            tasks = Child<QLabel>(before, "tasksLabel")->text();
        }
        QCOMPARE(kept.Tasks.Count(), 2);
        TEnglish translation(true);
        MainWindow after;
        after.TakeChoices(kept);
        after.show();
        QVERIFY(QTest::qWaitForWindowExposed(&after));
        // The processors, buses, strategy and priorities stay as they were chosen.
        QCOMPARE(after.Configuration().CPUCount, 4);
        QCOMPARE(Child<QSpinBox>(after, "busSpinBox")->value(), 3);
        QCOMPARE(int(after.SelectedStrategy()), kept.Configuration.Strategy);
        QCOMPARE(Child<QComboBox>(after, "strategyComboBox")->currentData().toInt(),
                 int(kept.Configuration.Strategy));
        QVERIFY(Child<QCheckBox>(after, "prioritiesCheckBox")->isChecked());
        QVERIFY(after.Priorities() == priorities);
        QCOMPARE(Child<QLabel>(after, "tasksLabel")->text(), tasks);
        QCOMPARE(Child<QLabel>(after, "countLabel")->text(), QStringLiteral("2"));
        QVERIFY(Child<QPushButton>(after, "modelButton")->isEnabled());
        QVERIFY(Child<QAction>(after, "diagAction")->isEnabled());
        // Nothing open before: nothing open after.
        MainWindow empty;
        empty.ShowTasks(mvs::TTaskSet{});
        QVERIFY(!Child<QPushButton>(empty, "modelButton")->isEnabled());
    }

    // The step-through's sentences, the state and a node's details are the model's own English, at every tick
    // with events, and the same count of lines as in Russian.
    void stepThroughSpeaksTheWindowsLanguage() {
        const auto shown = [](bool English) {
            TEnglish translation(English);
            mvs::TDecisionSystem system(
                uint8_t(2), uint8_t(1), mvs::StrategyMaxTime,
                mvs::ReadTaskSet({(Data + "A.dat").toStdString(), (Data + "B.dat").toStdString()}));
            system.SetKeepRunLog(true);
            system.Run();
            TimeDiagramWindow form;
            form.SetSystem(&system);
            StepPanel* panel = Child<StepPanel>(form, "stepPanel");
            QStringList lines;
            for (int tick = 0; tick <= Child<QSpinBox>(*panel, "tickSpinBox")->maximum(); ++tick) {
                Child<QSpinBox>(*panel, "tickSpinBox")->setValue(tick);
                for (QListWidget* list :
                     {Child<QListWidget>(*panel, "eventList"), Child<QListWidget>(*panel, "stateList")})
                    for (int k = 0; k < list->count(); ++k)
                        lines << list->item(k)->text();
            }
            panel->SelectNode({1, 1});
            for (int k = 0; k < Child<QListWidget>(*panel, "nodeList")->count(); ++k)
                lines << Child<QListWidget>(*panel, "nodeList")->item(k)->text();
            return lines;
        };
        const QStringList russian = shown(false);
        const QStringList english = shown(true);
        QVERIFY(!russian.isEmpty());
        QCOMPARE(english.size(), russian.size());
        for (const QString& line : english)
            QVERIFY2(!HasCyrillic(line), qPrintable(line));
    }
};

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
