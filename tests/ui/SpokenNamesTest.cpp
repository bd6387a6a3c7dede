// Every control of the result and analysis windows has a name a screen reader can speak.
#include "ComparisonWindow.h"
#include "GraphWindow.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "OptimalSearchWindow.h"
#include "PracticeWindow.h"
#include "RunDialog.h"
#include "RunTables.h"
#include "SummaryWindow.h"
#include "Texts.h"
#include "TimeDiagramWindow.h"
#include "ValueLabel.h"
#include "Widgets.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

// Builds the application's windows and asks Qt's accessibility layer which name each control or
// value label would give a screen reader. Controls gathers the reachable widgets of a window and
// ExpectSpoken fails on those without a name. ExpectValuesSpoken and ValuesUnspoken compare
// captioned labels with the caption property and the value on screen. A test slot makes its own
// window, brings it to a state, calls these helpers and then compares chosen labels with expected
// texts. Where a window works in the background, the slot waits for the end before reading its
// results.
class SpokenNamesTest : public QObject {
    Q_OBJECT

    // Controls a user can reach: what takes focus, and tool buttons (which often do not).
    static QList<QWidget*> Controls(QWidget* window) {
        // Collected in the order findChildren gives them, which is also the order of names in a
        // failure message.
        QList<QWidget*> controls;
        // The search is recursive, so widgets nested in panels and pages are found too, and with
        // them the inner parts of Qt's own widgets. That is why the filters below are needed.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Plain labels and panels drop out here, since by default they take no focus; value
            // labels have their own checks further down.
            if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(w))
                continue;
            // Hidden for good (a data grid the user never sees), in a pop-up of its own, or Qt's own parts.
            if (w->isHidden() || w->window() != window || w->objectName().startsWith("qt_"))
                continue;
            // Parts spoken through their owner: the edit of a spin or combo box, scroll bars, viewports.
            QWidget* owner = w->parentWidget();
            // A viewport is an ordinary child widget with no type of its own, so it can only be
            // told apart by comparing it with the pointer its scroll area holds. Other children of
            // the area stay in.
            auto* area = qobject_cast<QAbstractScrollArea*>(owner);
            if (area && w == area->viewport())
                continue;
            // Scroll bars are matched by their own type, because inside a scroll area they sit in
            // a container and not directly under the area. For item views both levels count:
            // headers are children of the view, while cell editors are children of its viewport,
            // one level deeper.
            if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner) ||
                qobject_cast<QScrollBar*>(w) || qobject_cast<QTabBar*>(owner) ||
                (owner && qobject_cast<QAbstractItemView*>(owner->parentWidget())) ||
                qobject_cast<QAbstractItemView*>(owner))
                continue;
            controls << w;
        }
        return controls;
    }

    // Collects every nameless control before failing, so one run reports them all. QVERIFY returns
    // from this helper only: the failure is recorded, but the calling slot goes on with its next
    // line.
    static void ExpectSpoken(QWidget* window) {
        const QList<QWidget*> controls = Controls(window);
        // Without this a window whose widgets were all filtered out would pass with nothing
        // checked.
        QVERIFY(!controls.isEmpty());
        QStringList silent;
        for (QWidget* w : controls) {
            // A widget with no accessible interface gives null here and counts as silent, as does
            // a name made of spaces.
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            // Class names are added because an object name may be empty. A QToolButton "a" in a
            // QFrame "b" is reported as "a (QToolButton in b QFrame)".
            if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty())
                silent << w->objectName() + " (" + w->metaObject()->className() + " in " +
                              (w->parentWidget() ? w->parentWidget()->objectName() + " " +
                                                       w->parentWidget()->metaObject()->className()
                                                 : QString()) +
                              ")";
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
    }

  private slots:
    void timeDiagram() {
        // The form is not shown in this slot. That does not empty the list of controls, because
        // isHidden() is false for children that are merely waiting for their window to appear.
        TimeDiagramWindow form;
        ExpectSpoken(&form);
    }
    void graphPicture() {
        GraphWindow form;
        ExpectSpoken(&form);
    }
    void summaryDiagram() {
        SummaryWindow form;
        ExpectSpoken(&form);
    }
    // Checks the controls before any task set or search; the value labels of this window are
    // covered by optimalSearchValues and optimalSearchSpeaksItsValues.
    void optimalSearch() {
        OptimalSearchWindow form;
        ExpectSpoken(&form);
    }
    // Empty, and at a decision of each mode.
    void practice() {
        PracticeWindow form;
        ExpectSpoken(&form);
        // A task set is loaded so that the window has a decision to offer; the first check above
        // saw it without one.
        form.SetTaskSet(mvs::ListTaskFiles({MVS_EXAMPLES "/forkjoin.dat"}), TRunConfiguration{2, 1, 0});
        ExpectSpoken(&form);
        // Controls leaves out hidden widgets, so a control that one mode hides can only be checked
        // while the other mode is on. Hence the repeated check after the switch.
        Child<QRadioButton>(form, "scheduleRadioButton")->click();
        ExpectSpoken(&form);
    }

    // The graph picture window: its two times are spoken with their captions, and only what it shows.
  private:
    // The value a label shows: its text, or the part of it that is the value where it holds its caption too.
    static QString ShownValue(QLabel* Label) {
        // The property wins when it is set, because the label's text then holds the caption as
        // well. Line breaks and runs of spaces are collapsed, so the layout of the text does not
        // affect the comparison.
        const QVariant value = Label->property(ValueTextProperty);
        return (value.isValid() ? value.toString() : Label->text()).simplified();
    }
    // A widget without an interface yields an empty string, so the comparison fails with a message
    // instead of the test crashing.
    static QString SpokenName(QWidget* w) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
        return spoken ? spoken->text(QAccessible::Name) : QString();
    }
    // Every label of the window that shows a value is spoken as its caption and the value it shows.
    static void ExpectValuesSpoken(QWidget* window) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // A label without the property gives an invalid variant, which turns into an empty
            // string, so labels that carry no value are passed over.
            const QString caption = label->property(ValueCaptionProperty).toString();
            if (caption.isEmpty())
                continue;
            const QString value = ShownValue(label);
            // Caption "Минимальное время" with value "41 MT" must be spoken as "Минимальное время:
            // 41 MT". With no value the caption stands alone, without the colon.
            const QString expected = value.isEmpty() ? caption : caption + ": " + value;
            // The comparison is exact, so a value that is spoken but no longer on the label fails
            // as surely as a missing one.
            QVERIFY2(SpokenName(label) == expected,
                     qPrintable(label->objectName() + " is spoken \"" + SpokenName(label) + "\""));
        }
    }

  private slots:
    // Follows the two time labels through empty, calculated, cleared and calculated again. Two
    // tasks are loaded so that the combo box has another one to switch to.
    void graphPictureTimes() {
        GraphWindow form;
        const std::string three = MVS_TEST_DATA "/ui/data/drawgraf/three.dat";
        const std::string branches = MVS_TEST_DATA "/ui/data/drawgraf/branches.dat";
        form.SetTasks(mvs::ListTaskFiles({three, branches}), 2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Nothing has been calculated yet, so only the captions may be heard.
        QCOMPARE(SpokenName(Child<QLabel>(form, "maxTimeLabel")), QString("Максимальное время"));
        QCOMPARE(SpokenName(Child<QLabel>(form, "minTimeLabel")), QString("Минимальное время"));
        ExpectValuesSpoken(&form);

        // This click fills both times. The figures compared below belong to three.dat, the first
        // task in the list.
        Child<QToolButton>(form, "criticalPathButton")->click();
        QCOMPARE(SpokenName(Child<QLabel>(form, "maxTimeLabel")), QString("Максимальное время: 47 MT"));
        QCOMPARE(SpokenName(Child<QLabel>(form, "minTimeLabel")), QString("Минимальное время: 41 MT"));
        ExpectValuesSpoken(&form);

        // Another task clears the times, and what is spoken with them.
        Child<QComboBox>(form, "taskComboBox")->setCurrentIndex(1);
        QCOMPARE(SpokenName(Child<QLabel>(form, "maxTimeLabel")), QString("Максимальное время"));
        ExpectValuesSpoken(&form);
        // The times are asked for again, now for branches.dat. A new figure, 16 instead of 41,
        // shows that the spoken name follows the second calculation.
        Child<QToolButton>(form, "criticalPathButton")->click();
        QCOMPARE(SpokenName(Child<QLabel>(form, "minTimeLabel")), QString("Минимальное время: 16 MT"));
        ExpectValuesSpoken(&form);
    }

    // The main window and the run dialog: every value label that shows a value speaks its caption and that
    // value, and one without a value only its caption.
  private:
    // The value labels of Window shown with a value, and those of them not spoken as "caption: value" (an
    // elided value as far as it is shown).
    static QStringList ValuesUnspoken(QWidget* Window, int& Shown) {
        // Returns descriptions instead of failing on the spot, so it can also be called from
        // inside a callback and judged later by the slot.
        QStringList unspoken;
        // Shown is an output: it is reset here, and the caller's earlier value plays no part.
        // Callers compare it with a known count to prove that labels were really examined.
        Shown = 0;
        for (QLabel* label : Window->findChildren<QLabel*>()) {
            const QVariant caption = label->property(ValueCaptionProperty);
            // isVisibleTo asks whether the label would be seen if Window were shown, so labels on
            // a closed page or in a hidden panel are neither counted nor checked.
            if (!caption.isValid() || !label->isVisibleTo(Window) || label->text().isEmpty())
                continue;
            ++Shown;
            // A value cut with an ellipsis is compared without it: "Задача_с_оч…" on the screen
            // becomes "Задача_с_оч", which the full spoken name still begins with.
            QString value = ShownValue(label);
            if (value.endsWith(QChar(0x2026)))
                value.chop(1);
            const QString spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            // A prefix test is used because the spoken name goes on where the screen text was cut;
            // equality would reject each elided label.
            if (!spoken.startsWith(caption.toString() + ": " + value))
                unspoken << label->objectName() + " \"" + spoken + "\"";
        }
        return unspoken;
    }
    // Unlike SpokenName this has no fallback, so the widget must have an accessible interface.
    // QLabel, for which it is used here, has one.
    static QString SpokenValue(QWidget* Widget) {
        return QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Name);
    }
    // Three paths make the main window report the multi-task mode, and the third has a name too
    // long for the run dialog, which brings elision into the test. The labels are compared with
    // the file names without their folders.
    static QStringList MainWindowTasks() {
        return {MVS_EXAMPLES "/F1.dat", MVS_EXAMPLES "/chain.dat",
                "/tasks/Задача_с_очень_длинным_именем.dat"};
    }

  private slots:
    void mainWindowSpeaksTheOpenedTasks() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Answers in place of a file dialog, which would otherwise wait for a user. It has to be
        // set before the button is clicked.
        form.ChooseTaskFiles = [] { return MainWindowTasks(); };
        QTest::mouseClick(Child<QPushButton>(form, "openButton"), Qt::LeftButton);
        int shown = 0;
        const QStringList unspoken = ValuesUnspoken(&form, shown);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        // The three are the working mode, the number of tasks and their names. An empty list of
        // unspoken labels would also come from a window showing no values, so the count is checked
        // too.
        QCOMPARE(shown, 3);
        QCOMPARE(SpokenValue(Child<QLabel>(form, "workingModeLabel")),
                 QString("Режим работы: Многозадачный"));
        QCOMPARE(SpokenValue(Child<QLabel>(form, "countLabel")), QString("Количество задач: 3"));
        QCOMPARE(SpokenValue(Child<QLabel>(form, "tasksLabel")),
                 QString("Задачи: F1.dat , chain.dat , Задача_с_очень_длинным_именем.dat"));
        // A cancelled opening empties them: no stale value is spoken.
        form.ChooseTaskFiles = [] { return QStringList(); };
        // The same window is used for the second opening, so the values of the first are there to
        // be cleared.
        QTest::mouseClick(Child<QPushButton>(form, "openButton"), Qt::LeftButton);
        QCOMPARE(SpokenValue(Child<QLabel>(form, "workingModeLabel")), QString("Режим работы"));
        QCOMPARE(SpokenValue(Child<QLabel>(form, "countLabel")), QString("Количество задач"));
        QCOMPARE(SpokenValue(Child<QLabel>(form, "tasksLabel")), QString("Задачи"));
    }
    void runDialogSpeaksTheRunsConfiguration() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ChooseTaskFiles = [] { return MainWindowTasks(); };
        QTest::mouseClick(Child<QPushButton>(form, "openButton"), Qt::LeftButton);
        // Priorities, processors and buses are set before the dialog opens, as it is expected to
        // show what the main window holds at that moment. The values 4 and 2 come back in the
        // spoken texts below.
        Child<QCheckBox>(form, "prioritiesCheckBox")->setChecked(true);
        Child<QSpinBox>(form, "cpuSpinBox")->setValue(4);
        Child<QSpinBox>(form, "busSpinBox")->setValue(2);
        RunDialog* dialog = form.runDialog();
        int shown = 0;
        // Filled inside the callback and judged after it. A QCOMPARE within the lambda would
        // return from the lambda only, and the dialog would stay open.
        QStringList unspoken, spoken;
        // The work on the open dialog is handed over before the click that opens it, since that
        // click does not return while the dialog is running.
        WhenModal([&](QWidget*) {
            unspoken = ValuesUnspoken(dialog, shown);
            for (QLabel* label :
                 {Child<QLabel>(*dialog, "cpuLabel"), Child<QLabel>(*dialog, "busLabel"),
                  Child<QLabel>(*dialog, "workingModeLabel"), Child<QLabel>(*dialog, "strategyLabel"),
                  Child<QLabel>(*dialog, "priorityName3")})
                spoken << SpokenValue(label);
            // Closes the dialog without accepting it, which lets the click below return.
            dialog->reject();
        });
        QTest::mouseClick(Child<QPushButton>(form, "modelButton"), Qt::LeftButton);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
        QCOMPARE(shown, 8); // five parameters and three task names
        // The long name is cut on the screen and spoken whole.
        QCOMPARE(spoken,
                 (QStringList{"Количество процессоров: 4", "Количество шин: 2", "Режим работы: Многозадачный",
                              "Выбор узлов: С максимальным временем выполнения",
                              "Задача: Задача_с_очень_длинным_именем.dat"}));
    }

    // The strategy comparison: every control is spoken, and every value label as its caption and value,
    // before a comparison, once it has finished and while the next one is modelled.
    // The time diagram and the search windows, each value label as a screen reader speaks it once the
    // window shows a run or a search.
  private:
    // One expected name: the label and the complete text to be spoken, caption included.
    struct TSpoken {
        QLabel* Label;
        QString Expected;
    };
    // Checks in three passes: the listed labels against fixed texts, then every captioned label
    // against its own value, then the visible ones once more through ValuesUnspoken. The last two
    // catch labels that the table does not list.
    static void ExpectSpokenAs(QWidget* Window, const std::vector<TSpoken>& Table) {
        for (const TSpoken& row : Table)
            QVERIFY2(SpokenName(row.Label) == row.Expected,
                     qPrintable(row.Label->objectName() + " is spoken \"" + SpokenName(row.Label) +
                                "\", not \"" + row.Expected + "\""));
        ExpectValuesSpoken(Window);
        // Needed as an output argument; this helper sets no expected count, as windows differ in
        // how many values they show.
        int shown = 0;
        const QStringList unspoken = ValuesUnspoken(Window, shown);
        QVERIFY2(unspoken.isEmpty(), qPrintable(unspoken.join(", ")));
    }

  private slots:
    void timeDiagramValues() {
        const std::string data = MVS_TEST_DATA "/ui/data/timediagram/";
        mvs::TDecisionSystem system(
            3, 1, mvs::StrategyMinTime,
            mvs::ReadTaskSet({data + "A.dat", data + "B.dat", data + "C.dat"}, false));
        // The run has to be finished before the tables are made from it and before its total time
        // is read.
        system.Run();
        const mvs::TRunTables tables = mvs::MakeRunTables(system, mvs::DefaultTaskPriorities());
        TimeDiagramWindow form;
        // Before a run: the captions alone.
        ExpectSpokenAs(&form, {{Child<QLabel>(form, "statusPanel1"), "Процессоров"},
                               {Child<QLabel>(form, "statusPanel4"), "Общее время решения"},
                               {Child<QLabel>(form, "totalTimeLabel"), "Общее время решения"}});
        QStringList names;
        for (const std::string& name : tables.SlotNames)
            names << QString::fromStdString(name);
        // These tasks carry names and an empty second argument, which is enough for the status
        // panel that lists them.
        mvs::TTaskSet tasks;
        for (const char* name : {"A.dat", "B.dat", "C.dat"})
            tasks.Tasks.push_back(mvs::MakeTask(name, {}));
        form.PublishConfiguration({3, 1}, tasks, names);
        form.PublishResults(tables);
        // The form receives a pointer. The system is declared before the form and so is destroyed
        // after it, which keeps the pointer valid for the form's whole life.
        form.SetSystem(&system);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Turns the information part on before the check, because ValuesUnspoken skips labels that
        // are not visible.
        Child<QCheckBox>(form, "informationCheckBox")->setChecked(true);
        // The unit is in Cyrillic letters, as the status panel writes it. The large total label
        // uses Latin letters that look the same, so its expected text is built separately below.
        const QString total = QString::number(system.TotalTime()) + " МТ";
        ExpectSpokenAs(&form,
                       {
                           {Child<QLabel>(form, "statusPanel1"), "Процессоров: 3"},
                           {Child<QLabel>(form, "statusPanel2"), "Шин: 1"},
                           {Child<QLabel>(form, "statusPanel3"), "Задачи: A.dat , B.dat , C.dat"},
                           {Child<QLabel>(form, "statusPanel4"), "Общее время решения: " + total},
                           {Child<QLabel>(form, "totalTimeLabel"),
                            "Общее время решения: " + QString::number(system.TotalTime()) + " MT"},
                           {Child<QLabel>(form, "averageCpuLoadLabel"),
                            "Средняя загруженность процессоров: " +
                                QString::fromStdString(mvs::FormatLoad(tables.CPULoad)).trimmed() + " %"},
                           {Child<QLabel>(form, "oneProcessorTimeLabel"), "на одном процессоре за: 25 MT"},
                           {Child<QLabel>(form, "speedupLabel"),
                            "Ускорение: " + Child<QLabel>(form, "speedupLabel")->text()},
                       });
        // The expected speedup text above was built from the label itself, so this asks separately
        // that there is a value at all.
        QVERIFY(!Child<QLabel>(form, "speedupLabel")->text().isEmpty());
    }

    void optimalSearchValues() {
        OptimalSearchWindow form;
        form.SetTaskSet(mvs::ListTaskFiles({MVS_EXAMPLES "/F1.dat"}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A loaded task set is spoken at once, while the time has only its caption until a search
        // has ended.
        ExpectSpokenAs(&form, {{Child<QLabel>(form, "taskSetLabel"), "Набор задач: F1.dat"},
                               {Child<QLabel>(form, "timeLabel"), "Общее время решения"}});
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setValue(1000);
        // The spy is attached before the search starts, so a signal sent early is not missed.
        QSignalSpy finished(&form, &OptimalSearchWindow::searchFinished);
        form.search();
        // Runs the event loop while waiting, for up to a minute. The count must be exactly 1.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        // What the search finds is not fixed in this test, so expected values are taken from the
        // labels. The check is that each is spoken with the right caption; the strategy text is
        // simplified in the same way as in ShownValue.
        ExpectSpokenAs(
            &form,
            {
                {Child<QLabel>(form, "taskSetLabel"), "Набор задач: F1.dat"},
                {Child<QLabel>(form, "cpusLabel"),
                 "Процессоров: " + Child<QLabel>(form, "cpusLabel")->text()},
                {Child<QLabel>(form, "busesLabel"), "Шин: " + Child<QLabel>(form, "busesLabel")->text()},
                {Child<QLabel>(form, "timeLabel"),
                 "Общее время решения: " + Child<QLabel>(form, "timeLabel")->text()},
                {Child<QLabel>(form, "loadLabel"),
                 "Средний коэффициент загрузки процессоров: " + Child<QLabel>(form, "loadLabel")->text()},
                {Child<QLabel>(form, "strategyLabel"),
                 "Стратегия назначения: " + Child<QLabel>(form, "strategyLabel")->text().simplified()},
            });
        // The units prove that the time and the load were filled in, since an empty text has no
        // such ending.
        QVERIFY(Child<QLabel>(form, "timeLabel")->text().endsWith(" MT"));
        QVERIFY(Child<QLabel>(form, "loadLabel")->text().endsWith(" %"));
    }

  private slots:
    void strategyComparison() {
        ComparisonWindow form;
        ExpectSpoken(&form);
        ExpectValuesSpoken(&form);
        form.SetTaskSet(mvs::ListTaskFiles({MVS_EXAMPLES "/F1.dat"}));
        form.SetConfiguration(4, 2);
        form.show();
        // The slot makes no call to start the comparison: a task set, a configuration and showing
        // the window are enough. The wait ends when the window no longer reports it running.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
        // Tells a finished comparison from one that did not begin, as Running() is false for both.
        QVERIFY(form.HasResult());
        ExpectSpoken(&form);
        ExpectValuesSpoken(&form);
        QCOMPARE(SpokenName(Child<QLabel>(form, "taskSetLabel")), QString("Набор задач: F1.dat"));
        // The name is built from the result the window holds, so the test does not depend on which
        // strategy wins.
        QCOMPARE(
            SpokenName(Child<QLabel>(form, "bestStrategyLabel")),
            "Наиболее быстро решает стратегия: " +
                QString::fromStdString(mvs::StrategyText(uint8_t(form.Shown().BestStrategy))).simplified());
        QCOMPARE(SpokenName(Child<QLabel>(form, "bestTimeLabel")),
                 "Общее время решения: " + Child<QLabel>(form, "bestTimeLabel")->text());
        // ExpectValuesSpoken accepts a label without a value, so these three are asked for text
        // explicitly.
        for (QLabel* value :
             {Child<QLabel>(form, "oneProcessorTimeLabel"), Child<QLabel>(form, "unlimitedTimeLabel"),
              Child<QLabel>(form, "speedupBoundLabel")})
            QVERIFY2(!value->text().isEmpty(), qPrintable(value->objectName()));
        Child<QPushButton>(form, "compareButton")->click();
        // Checked straight after the click, with no return to the event loop in between, so the
        // next lines see the window while the second comparison is under way.
        QVERIFY(form.Running());
        // The best time of the first comparison must be gone while the next one runs, both from
        // the label and from what is spoken.
        QCOMPARE(SpokenName(Child<QLabel>(form, "bestTimeLabel")), QString("Общее время решения"));
        ExpectValuesSpoken(&form);
        // Waits for the second comparison too, so that the form is not destroyed in the middle of
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
    }

    // The summary diagram and the optimal search: every value label is spoken as its caption and the value
    // it shows, before the sweep or the search and once it has ended.
  private slots:
    void summaryDiagramSpeaksItsValues() {
        SummaryWindow form;
        ExpectValuesSpoken(&form);
        QCOMPARE(SpokenName(Child<QLabel>(form, "bestCpusLabel")), QString("Процессоров"));
        form.SetTaskSet(mvs::ListTaskFiles({MVS_EXAMPLES "/F1.dat", MVS_EXAMPLES "/chain.dat"}));
        form.SetStrategy(mvs::StrategyMaxTime);
        form.show();
        // Showing the window with its tasks and strategy set starts the sweep; the values are read
        // only after it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Sweeping(), 60000);
        ExpectSpoken(&form);
        ExpectValuesSpoken(&form);
        // Non-empty texts show that the sweep gave a best configuration; an empty label would
        // satisfy ExpectValuesSpoken as well.
        for (QLabel* value : {Child<QLabel>(form, "bestCpusLabel"), Child<QLabel>(form, "bestBusesLabel"),
                              Child<QLabel>(form, "bestTimeLabel")})
            QVERIFY2(!value->text().isEmpty(), qPrintable(value->objectName()));
        QCOMPARE(SpokenName(Child<QLabel>(form, "bestTimeLabel")),
                 "Время решения: " + Child<QLabel>(form, "bestTimeLabel")->text());
        QCOMPARE(SpokenName(Child<QLabel>(form, "taskSetLabel")), QString("Набор задач: F1.dat , chain.dat"));
        // The strategy was set in code before the window was shown, and its label must speak that
        // choice.
        QCOMPARE(SpokenName(Child<QLabel>(form, "strategyLabel")),
                 QString("Стратегия: С максимальным временем выполнения"));
    }
    void optimalSearchSpeaksItsValues() {
        OptimalSearchWindow form;
        ExpectValuesSpoken(&form);
        form.SetTaskSet(mvs::ListTaskFiles({MVS_EXAMPLES "/F1.dat"}));
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setValue(mvs::SearchMaxRequiredTime);
        form.show();
        form.search();
        // Waits on the window's state, where optimalSearchValues waits on its signal, so both ways
        // of learning the end are used.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Searching(), 60000);
        ExpectSpoken(&form);
        ExpectValuesSpoken(&form);
        QCOMPARE(SpokenName(Child<QLabel>(form, "taskSetLabel")), QString("Набор задач: F1.dat"));
        QCOMPARE(SpokenName(Child<QLabel>(form, "cpusLabel")),
                 "Процессоров: " + Child<QLabel>(form, "cpusLabel")->text());
        QCOMPARE(SpokenName(Child<QLabel>(form, "timeLabel")),
                 "Общее время решения: " + Child<QLabel>(form, "timeLabel")->text());
        QCOMPARE(SpokenName(Child<QLabel>(form, "strategyLabel")),
                 "Стратегия назначения: " + Child<QLabel>(form, "strategyLabel")->text().simplified());
        QCOMPARE(SpokenName(Child<QLabel>(form, "loadLabel")),
                 "Средний коэффициент загрузки процессоров: " + Child<QLabel>(form, "loadLabel")->text());
        QVERIFY(Child<QLabel>(form, "loadLabel")->text().endsWith(" %"));
    }
};

// Supplies main with a QApplication and runs the private slots one after another. The helpers
// stand in plain private sections, which keeps them from being run as tests. The moc file is
// included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(SpokenNamesTest)
#include "SpokenNamesTest.moc"
