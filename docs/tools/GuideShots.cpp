// The guide's pictures, taken by the program of its own windows on the bundled examples, in one language.
// Usage: mvs-guide-shots ru|en OUTDIR EXAMPLES
#include "MainWindow.h"
#include "PlatformNotes.h"
#include "TaskEditorWindow.h"
#include "TimeDiagramWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// A window that never comes up fails the build rather than holding it.
constexpr int WatchdogMs = 180000;
// Long enough for the background runs of the search and the comparison of one small task.
constexpr int LongestWaitMs = 20000;

// The run every picture shows: the example worked through in the guide.
const char* const TaskFile = "F1.dat";
constexpr int Processors = 2;
constexpr int Strategy = 0;
// Node numbers are written on the boxes from this scale on.
constexpr int DiagramZoomSteps = 3;
constexpr int RequiredTime = 80;
constexpr int FewestProcessors = 1;

template <typename T> T* Find(const QObject* Parent, const char* Name) {
    T* child = Parent->findChild<T*>(QString::fromLatin1(Name));
    if (!child) {
        fprintf(stderr, "mvs-guide-shots: no %s in %s\n", Name, qPrintable(Parent->objectName()));
        ::exit(1);
    }
    return child;
}

// Lets the window settle (layouts, background work started) for a moment, then until Done or the longest
// wait.
void Settle(const std::function<bool()>& Done = {}) {
    constexpr int MomentMs = 300;
    QElapsedTimer clock;
    clock.start();
    while ((clock.elapsed() < MomentMs || (Done && !Done())) && clock.elapsed() < LongestWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

class TShots {
  public:
    explicit TShots(const QString& Folder) : FFolder(Folder) {}

    void Save(QWidget* Window, const char* Name) {
        Settle();
        const QString file = FFolder + QLatin1Char('/') + QLatin1String(Name) + QStringLiteral(".png");
        if (!Window->grab().save(file)) {
            fprintf(stderr, "mvs-guide-shots: cannot write %s\n", qPrintable(file));
            ::exit(1);
        }
        FSaved << file;
    }
    // Calls Take with the next modal window once it is up, from inside its own event loop.
    void WhenModal(const std::function<void(QWidget*)>& Take, QWidget* Previous = nullptr) {
        QTimer::singleShot(20, [=, this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != Previous && modal->isVisible())
                Take(modal);
            else
                WhenModal(Take, Previous);
        });
    }
    int Count() const { return int(FSaved.size()); }

  private:
    QString FFolder;
    QStringList FSaved;
};

bool Finished(const QProgressBar* Bar) {
    return !Bar->isVisible() || Bar->value() >= Bar->maximum();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        fprintf(stderr, "usage: mvs-guide-shots ru|en OUTDIR EXAMPLES\n");
        return 2;
    }
    // The pictures need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietPlatformNotes();
    QApplication app(argc, argv);
    QTimer::singleShot(WatchdogMs, [] {
        fprintf(stderr, "mvs-guide-shots: a window did not come up in time\n");
        ::_exit(1);
    });
    const bool english = QString::fromLocal8Bit(argv[1]) == QLatin1String("en");
    QTranslator texts;
    if (english && texts.load(QStringLiteral(":/i18n/mvs_en.qm")))
        QCoreApplication::installTranslator(&texts);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString examples = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(folder);
    TShots shots(folder);

    MainWindow main;
    main.ChooseTaskFiles = [&] { return QStringList{examples + QLatin1Char('/') + QLatin1String(TaskFile)}; };
    main.show();
    Find<QPushButton>(&main, "openButton")->click();
    Find<QSpinBox>(&main, "cpuSpinBox")->setValue(Processors);
    Find<QSpinBox>(&main, "busSpinBox")->setValue(1);
    auto* strategies = Find<QComboBox>(&main, "strategyComboBox");
    strategies->setCurrentIndex(strategies->findData(Strategy));
    shots.Save(&main, "main");

    // The run: the dialog, then the time diagram it opens.
    shots.WhenModal([&](QWidget* Dialog) {
        shots.Save(Dialog, "run-dialog");
        shots.WhenModal(
            [&](QWidget* Diagram) {
                Find<QAbstractButton>(Diagram, "waitingCheckBox")->click();
                for (int k = 0; k < DiagramZoomSteps; ++k)
                    Find<QAbstractButton>(Diagram, "zoomInButton")->click();
                shots.Save(Diagram, "time-diagram");
                Find<QAbstractButton>(Diagram, "informationCheckBox")->click();
                shots.Save(Diagram, "time-diagram-info");
                Diagram->close();
            },
            Dialog);
        Find<QPushButton>(Dialog, "okButton")->click();
    });
    Find<QPushButton>(&main, "modelButton")->click();

    shots.WhenModal([&](QWidget* Graph) {
        Find<QAbstractButton>(Graph, "criticalPathButton")->click();
        shots.Save(Graph, "graph");
        Graph->close();
    });
    Find<QAction>(&main, "graphWindowAction")->trigger();

    shots.WhenModal([&](QWidget* Search) {
        Find<QSpinBox>(Search, "requiredTimeSpinBox")->setValue(RequiredTime);
        Find<QComboBox>(Search, "criterionComboBox")->setCurrentIndex(FewestProcessors);
        Find<QPushButton>(Search, "searchButton")->click();
        auto* progress = Find<QProgressBar>(Search, "progressBar");
        Settle([&] { return Finished(progress); });
        shots.Save(Search, "search");
        Search->close();
    });
    Find<QAction>(&main, "findAction")->trigger();

    shots.WhenModal([&](QWidget* Comparison) {
        auto* progress = Find<QProgressBar>(Comparison, "progressBar");
        Settle([&] { return Finished(progress); });
        shots.Save(Comparison, "comparison");
        Comparison->close();
    });
    Find<QAction>(&main, "compareAction")->trigger();

    TaskEditorWindow* editor = main.editorWindow();
    editor->OpenFile(examples + QLatin1Char('/') + QLatin1String(TaskFile));
    editor->show();
    shots.Save(editor, "editor");
    editor->close();

    // The guide itself in the help window, at the time diagram's section, as F1 there opens it.
    Find<QAction>(main.timeDiagramWindow(), "helpAction")->trigger();
    auto* help = Find<QWidget>(&main, "helpWindow");
    shots.Save(help, "help");
    help->close();

    printf("%d pictures in %s\n", shots.Count(), qPrintable(folder));
    return 0;
}
