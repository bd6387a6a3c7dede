// The optimal configuration window: criteria, the shown result, progress, a locked search, failures, the
// command.
#include "OptimUnit.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"
#include "MainUnit.h"
#include "ModelDialog.h"
#include "Texts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Compared with the whole message text, so the spaces at both ends and the \n\r order count.
const QString NotFound = " Данный набор задач не может быть\n\rрешен за указанное время ";

// Turns the short keys of the data rows into paths, since the rows are built before a test has its
// TTaskFiles. A key other than "ten" and "thirty" gives the fork file, so a misspelt key isn't
// noticed here.
std::vector<std::string> Pick(const TTaskFiles& Files, const QStringList& Keys) {
    std::vector<std::string> picked;
    for (const QString& key : Keys)
        picked.push_back(key == "ten" ? Files.Ten : key == "thirty" ? Files.Thirty : Files.Fork);
    return picked;
}

// The captions stay in place and are only greyed, while the values vanish. isVisible() is also
// false for a label in a hidden window, so call this after show(). A failed QCOMPARE leaves this
// function, not the test that called it.
void ExpectResultShown(const TOptimForm& Form, bool Shown) {
    for (QLabel* caption : Form.Captions)
        QCOMPARE(caption->isEnabled(), Shown);
    for (QLabel* value : {Form.Label6, Form.Label7, Form.Label8, Form.Label9, Form.Label11})
        QCOMPARE(value->isVisible(), Shown);
}

// Saves a picture of the window into the folder MVS_SHOT_DIR names, when it names one.
void Shoot(QWidget& Window, const QString& Name) {
    // An unset variable gives an empty string, and then no picture is taken.
    const QString folder = qEnvironmentVariable("MVS_SHOT_DIR");
    if (!folder.isEmpty())
        Window.grab().save(folder + "/" + Name);
}

} // namespace

// Checks the window by driving its widgets and the handler Button1Click(), which runs a whole
// search before it returns, so results are checked on the next line. What must hold during a
// search is checked in lambdas on the progress bar's valueChanged, which run inside that call.
// Each test builds its own form and, where it needs them, its own task files, so no result carries
// over. TaskPriorities is the exception: it is global, and the last test writes to it.
class OptimUnitTest : public QObject {
    Q_OBJECT
  private slots:
    // QFETCH and QTEST find these columns by name and need exactly the declared type. The strategy
    // is kept as a number and turned into its text in the test.
    void eachCriterionShowsItsBest_data() {
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<int>("requiredTime");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("cpus");
        QTest::addColumn<QString>("buses");
        QTest::addColumn<int>("strategy");
        QTest::addColumn<QString>("time");
        // Load is the work done over processors times time: in the last row 40 / (2 x 30) = 66.7
        // %.
        QTest::addColumn<QString>("load");
        // Every strategy meets the time on 1 x 1; the one tried last stays.
        QTest::newRow("fewest processors, generous time")
            << QStringList{"ten"} << 1000 << "Минимальное количество процессоров"
            << "1"
            << "1" << 3 << "10 MT"
            << "100.0 %";
        // 58.3 % stands for 21 busy ticks out of the 2 x 18 = 36 that two processors have in that
        // time.
        QTest::newRow("shortest time") << QStringList{"fork"} << 1000 << "Минимальное время решения"
                                       << "2"
                                       << "2" << 3 << "18 MT"
                                       << "58.3 %";
        // One processor would be busy all the time but needs 40 ticks; two share 40 ticks of work in 30.
        QTest::newRow("highest load within the time")
            << QStringList{"ten", "thirty"} << 35 << "Максимальная загрузка процессоров"
            << "2"
            << "1" << 1 << "30 MT"
            << "66.7 %";
    }
    void eachCriterionShowsItsBest() {
        QFETCH(QStringList, tasks);
        QFETCH(int, requiredTime);
        QFETCH(QString, criterion);
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet(Pick(files, tasks), static_cast<uint8_t>(tasks.size()));
        form.show();
        ExpectResultShown(form, false);
        // The box is editable and the criterion follows its text, so a row must hold an item's
        // text to the letter.
        form.ComboBox1->setCurrentText(criterion);
        form.SpinEdit1->setValue(requiredTime);
        // Created before the search so that a message raised by it is collected; its text then
        // appears in the failure report below.
        TMessageCatcher messages;
        form.Button1Click();
        QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join("|")));
        ExpectResultShown(form, true);
        QVERIFY(!form.Image1->isVisible());
        QVERIFY(!form.ProgressBar1->isVisible());
        QTEST(form.Label6->text(), "cpus");
        QTEST(form.Label7->text(), "buses");
        // Fetched by hand because QTEST would compare the label's text with the bare number.
        QFETCH(int, strategy);
        QCOMPARE(form.Label9->text(), QString::fromStdString(StrategyText(static_cast<uint8_t>(strategy))));
        QTEST(form.Label8->text(), "time");
        QTEST(form.Label11->text(), "load");
    }

    void aTimeBelowEveryConfigurationShowsTheMessageAndNoValues() {
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet({files.Fork}, 1);
        form.show();
        TMessageCatcher messages;
        form.Button1Click(); // 100 ticks: found
        ExpectResultShown(form, true);
        // The fork takes 18 ticks at best, as the shortest time row shows, so no configuration can
        // meet 5.
        form.SpinEdit1->setValue(5);
        form.Button1Click();
        // A list of exactly one text also proves that the first, successful search raised no
        // message.
        QCOMPARE(messages.Texts, QStringList{NotFound});
        QCOMPARE(messages.Icons[0], QMessageBox::Information);
        // The values of the first search must be gone too, not left standing beside the message.
        ExpectResultShown(form, false);
    }

    void progressRunsOverFourStepsPerProcessorCount() {
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet(std::vector<std::string>(8, files.Ten), 8);
        form.show();
        // The limits in these tests fit the number of tasks plus 12: 8 tasks give 20, one gives
        // 13, two give 14. The bar has four steps for each, hence 80, 52 and 56.
        QCOMPARE(form.MaxCPUCount(), 20);
        QCOMPARE(form.ProgressBar1->maximum(), 80);
        // Hidden so that the next show() is a new showing, after which both limits must follow the
        // new set.
        form.hide();

        form.SetTaskSet({files.Ten}, 1);
        form.show();
        QCOMPARE(form.MaxCPUCount(), 13);
        QCOMPARE(form.ProgressBar1->maximum(), 52);
        QList<int> values;
        connect(form.ProgressBar1, &QProgressBar::valueChanged, [&](int value) { values << value; });
        form.Button1Click();
        QVERIFY(!values.isEmpty());
        // valueChanged is emitted only when the value differs, so a first 0 also means that the
        // bar didn't stand at 0 before the search.
        QCOMPARE(values.first(), 0);
        QCOMPARE(values.last(), 52);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
    }

    void aTypedCriterionTextKeepsThePreviousCriterion() {
        TOptimForm form;
        QCOMPARE(form.Criterion(), CriterionMinTime); // until the first showing
        form.show();
        QCOMPARE(form.ComboBox1->currentText(), QString("Минимальное количество процессоров"));
        QCOMPARE(form.Criterion(), CriterionMinCPUs);
        form.ComboBox1->setCurrentIndex(2);
        QCOMPARE(form.Criterion(), CriterionMaxLoad);
        // Typed piece by piece: the text matches an item only once it is whole.
        QLineEdit* edit = form.ComboBox1->lineEdit();
        // The empty text matches no item either, so the criterion chosen by index has to survive
        // this as well.
        edit->clear();
        edit->insert("Минимальное время");
        QCOMPARE(form.Criterion(), CriterionMaxLoad);
        edit->insert(" решения");
        QCOMPARE(form.Criterion(), CriterionMinTime);
        // The text no longer matches, and a new showing must neither drop the criterion nor go
        // back to the first item.
        edit->insert("!");
        form.hide();
        form.show();
        QCOMPARE(form.Criterion(), CriterionMinTime);
        // The typed texts must not have become items of their own.
        QCOMPARE(form.ComboBox1->count(), 3);
    }

    void aFailingFileShowsItsOwnTextAndKeepsTheResult() {
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet({files.Ten}, 1);
        form.show();
        form.Button1Click();
        QCOMPARE(form.Label8->text(), QString("10 MT"));

        form.SetTaskSet({files.Missing()}, 1);
        TMessageCatcher messages;
        form.Button1Click();
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("missing.dat"), qPrintable(messages.Texts[0]));
        // A file that can't be read is an error, unlike a search that finds nothing, which only
        // informs.
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(!form.Image1->isVisible());
        QVERIFY(!form.ProgressBar1->isVisible());
        // The earlier result stays on show, whereas a search that finds nothing hides it.
        ExpectResultShown(form, true);
        QCOMPARE(form.Label8->text(), QString("10 MT"));
        for (QWidget* input : std::initializer_list<QWidget*>{form.Button1, form.ComboBox1, form.SpinEdit1})
            QVERIFY(input->isEnabled());

        form.SetTaskSet({files.Fork}, 1);
        form.Button1Click();
        // Still the one message of the failed search: the good one added none.
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(form.Label6->text(), QString("1"));
    }

    void aRunningSearchIgnoresRestartsAndEnter() {
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet({files.Fork}, 1);
        form.show();
        bool probed = false;
        QList<int> values;
        connect(form.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            values << value;
            // Probes once, at the first step, but records every value so that a restart would show
            // up in the order.
            if (value != 1 || probed)
                return;
            // Set before the probes, so that if one of them moves the bar, the nested call returns
            // at once.
            probed = true;
            QVERIFY(form.Searching());
            QVERIFY(!form.Button1->isEnabled());
            QVERIFY(!form.ComboBox1->isEnabled());
            QVERIFY(!form.SpinEdit1->isEnabled());
            QVERIFY(form.Image1->isVisible());
            QVERIFY(form.ProgressBar1->isVisible());
            Shoot(form, "optim-searching.png");
            // Called directly, this gets past the disabled button, so the handler itself has to
            // turn the second start away.
            form.Button1Click();
            // With the focus on the closing button, Return would be expected to press it; the
            // window must still be there after the search.
            form.Button2->setFocus();
            QTest::keyClick(form.Button2, Qt::Key_Return);
            QTest::keyClick(&form, Qt::Key_Enter);
        });
        TMessageCatcher messages;
        form.Button1Click();
        QVERIFY(probed);
        QVERIFY(form.isVisible());
        // A restarted search would send the bar back to 0 and break the order.
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(values.last(), 52);
        ExpectResultShown(form, true);
        QVERIFY(messages.Texts.isEmpty());
        QVERIFY(form.Button1->isEnabled());
        Shoot(form, "optim-found.png");
    }

    void closingDuringASearchStopsItAndCloses_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Закрыть") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }
    // Each way of closing is used at step 3 of 52, while Button1Click() is still on the stack. The
    // window may only note the wish, stop the search and then close.
    void closingDuringASearchStopsItAndCloses() {
        QFETCH(int, how);
        TTaskFiles files;
        TOptimForm form;
        form.SetTaskSet({files.Fork}, 1);
        form.show();
        int last = 0;
        bool closed = false;
        connect(form.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            last = value;
            if (value != 3 || closed)
                return;
            closed = true;
            if (how == 0)
                form.Button2->click();
            else if (how == 1)
                form.close();
            else
                QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(form.isVisible()); // until the search has let go
        });
        TMessageCatcher messages;
        form.Button1Click();
        QVERIFY(!form.isVisible());
        QVERIFY(!form.Searching());
        // The bar never reached its end, so the search was cut short rather than finished before
        // closing.
        QVERIFY(last < 52);
        // A stopped search has no result, but that must not be reported as a task set that can't
        // be solved in time.
        QVERIFY(messages.Texts.isEmpty());
        // The next showing starts afresh and can search again.
        form.show();
        ExpectResultShown(form, false);
        form.Button1Click();
        ExpectResultShown(form, true);
    }

    void commandHandsOverTheTaskSet() {
        TTaskFiles files;
        TMainForm main;
        main.show();
        // Replaces the choice of files, so the click below loads these two without asking.
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        main.OpenBitBtn->click();
        // Set by hand so that the comparison with the defaults below shows that they were put back
        // before the window's check runs.
        TaskPriorities = {0, 2, 1, 3, 4, 5, 6, 7, 8};
        TOptimForm* optim = main.OptimForm();
        bool checked = false;
        // Queued before the command is called, because the command returns only after the window
        // has closed; the check runs in the event loop in between.
        QTimer::singleShot(0, optim, [&] {
            optim->Button2->click(); // closes once this check returns
            QCOMPARE(optim->Label1->text(), main.TasksLabel->text());
            QCOMPARE(optim->ProgressBar1->maximum(), 4 * 14);
            QVERIFY(TaskPriorities == DefaultTaskPriorities());
            checked = true;
        });
        main.FindActionExecute();
        // Fails if the queued check never ran or left early on a failed comparison.
        QVERIFY(checked);
    }
};

QTEST_MAIN(OptimUnitTest)
#include "OptimUnitTest.moc"
