// The help in the windows: F1 in each window opens the built guide at that window's section, in the windows'
// language, in one help window; the tool tips speak that language; "О программе" names the version and the
// licence.
#include "ComparisonWindow.h"
#include "English.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "OptimalSearchWindow.h"
#include "PracticeWindow.h"
#include "SummaryWindow.h"
#include "Widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

namespace {

// Every anchor the document holds, as Qt read the page.
QStringList AnchorNames(const QTextDocument* Document) {
    QStringList names;
    for (QTextBlock block = Document->begin(); block.isValid(); block = block.next()) {
        names << block.charFormat().anchorNames()
              << block.blockFormat().property(QTextFormat::AnchorName).toStringList();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            names << fragment.fragment().charFormat().anchorNames();
    }
    return names;
}

// The main window with a task open, handed to the windows that work on it as their commands hand it, so that
// every window has something to show.
void OpenExample(MainWindow& Main) {
    Main.ChooseTaskFiles = [] { return QStringList{QStringLiteral(MVS_EXAMPLES "/F1.dat")}; };
    QTest::mouseClick(Child<QPushButton>(Main, "openButton"), Qt::LeftButton);
    Main.summaryWindow()->SetTaskSet(Main.TasksInUse());
    Main.searchWindow()->SetTaskSet(Main.TasksInUse());
    Main.comparisonWindow()->SetTaskSet(Main.TasksInUse());
    Main.comparisonWindow()->SetConfiguration(1, 1);
    Main.practiceWindow()->SetTaskSet(Main.TasksInUse(), Main.Configuration());
}

QWidget* Window(MainWindow& Main, const QString& Name) {
    if (Name == QLatin1String("mainWindow"))
        return &Main;
    // The course pack's window is made when its menu item is first chosen.
    if (Name == QLatin1String("coursePackWindow"))
        Child<QAction>(Main, "coursePackAction")->trigger();
    return Child<QWidget>(Main, Name);
}

// Presses F1 in Name's window, as a user would with it in front.
void PressF1(MainWindow& Main, const QString& Name) {
    QWidget* window = Window(Main, Name);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1);
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (GuideFile(mvs::TLanguage::Russian).isEmpty() || GuideFile(mvs::TLanguage::English).isEmpty())
            QFAIL("the guide is not built beside the test (the docs target)");
    }

    void f1OpensTheSectionOfItsWindow_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("section");
        const std::pair<const char*, const char*> windows[] = {
            {"mainWindow", "window-main"},
            {"runDialog", "window-run-dialog"},
            {"timeDiagramWindow", "window-time-diagram"},
            {"graphWindow", "window-graph"},
            {"summaryWindow", "window-summary"},
            {"searchWindow", "window-search"},
            {"comparisonWindow", "window-comparison"},
            {"editorWindow", "window-editor"},
            {"practiceWindow", "window-practice"},
            {"coursePackWindow", "window-course-pack"},
        };
        for (const bool english : {false, true})
            for (const auto& [window, section] : windows)
                QTest::newRow(
                    qPrintable(QString::fromLatin1(english ? "en " : "ru ") + QLatin1String(window)))
                    << english << QString::fromLatin1(window) << QString::fromLatin1(section);
    }
    void f1OpensTheSectionOfItsWindow() {
        QFETCH(bool, english);
        QFETCH(QString, window);
        QFETCH(QString, section);
        TEnglish translation(english);
        MainWindow main;
        main.show();
        OpenExample(main);
        PressF1(main, window);

        auto* help = main.findChild<HelpWindow*>(QStringLiteral("helpWindow"));
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->Source().fragment(), section);
        QVERIFY2(help->Source().path().endsWith(
                     QString::fromLatin1(english ? "/en/guide.html" : "/ru/guide.html")),
                 qPrintable(help->Source().toString()));
        auto* browser = Child<QTextBrowser>(*help, "guideBrowser");
        QVERIFY2(AnchorNames(browser->document()).contains(section), "the page has no such section");
        // Every window's section lies below the contents: the page has moved down to it.
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    }

    // A second F1 elsewhere moves the one help window to the other section, on the page already read.
    void oneHelpWindowFollowsEachF1() {
        MainWindow main;
        main.show();
        OpenExample(main);
        PressF1(main, QStringLiteral("graphWindow"));
        auto* browser = Child<QTextBrowser>(main, "guideBrowser");
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        const int graphTop = browser->verticalScrollBar()->value();
        Window(main, QStringLiteral("graphWindow"))->hide();
        PressF1(main, QStringLiteral("editorWindow"));
        QCOMPARE(main.findChildren<HelpWindow*>().size(), 1);
        auto* help = main.findChild<HelpWindow*>(QStringLiteral("helpWindow"));
        QCOMPARE(help->Source().fragment(), QStringLiteral("window-editor"));
        QTRY_VERIFY(browser->verticalScrollBar()->value() > graphTop);
    }

    // Every tool tip of the main window and the run dialog, the strategies' own among them, in the windows'
    // language; each strategy says something of its own.
    void toolTipsSpeakTheWindowsLanguage() {
        TEnglish translation(true);
        MainWindow main;
        OpenExample(main);
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        QStringList tips;
        for (QWidget* window : {static_cast<QWidget*>(&main), Window(main, QStringLiteral("runDialog"))})
            for (const QWidget* widget : window->findChildren<QWidget*>())
                if (!widget->toolTip().isEmpty())
                    tips << widget->objectName() + QStringLiteral(": ") + widget->toolTip();
        auto* strategies = Child<QComboBox>(main, "strategyComboBox");
        QSet<QString> strategyTips;
        for (int k = 0; k < strategies->count(); ++k) {
            const QString tip = strategies->itemData(k, Qt::ToolTipRole).toString();
            QVERIFY2(!tip.isEmpty(), qPrintable(strategies->itemText(k)));
            strategyTips << tip;
            tips << strategies->itemText(k) + QStringLiteral(": ") + tip;
        }
        QCOMPARE(strategyTips.size(), strategies->count());
        // The controls, the strategies and the run dialog's priorities and buttons at least.
        QVERIFY(tips.size() >= 15);
        for (const QString& tip : tips)
            QVERIFY2(!tip.contains(cyrillic), qPrintable(tip));
    }

    void aboutNamesVersionAndLicence() {
        MainWindow main;
        main.show();
        QString text;
        WhenModal([&](QWidget* Box) {
            if (auto* box = qobject_cast<QMessageBox*>(Box))
                text = box->text();
            Box->close();
        });
        Child<QAction>(main, "aboutAction")->trigger();
        QVERIFY(text.contains(QStringLiteral(MVS_VERSION)));
        QVERIFY(text.contains(QStringLiteral("MIT")));
    }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
