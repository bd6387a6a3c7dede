// The main window: system parameters, opening task files and the commands of the other windows.
#include "MainWindow.h"

#include "BackgroundRead.h"
#include "BackgroundRun.h"
#include "HelpWindow.h"
#include "ReadingNote.h"
#include "Translation.h"

#include "ComparisonWindow.h"
#include "CoursePackWindow.h"
#include "DecisionSystem.h"
#include "ElidedLabel.h"
#include "GraphWindow.h"
#include "OptimalSearchWindow.h"
#include "PracticeWindow.h"
#include "RunDialog.h"
#include "SummaryWindow.h"
#include "TaskEditorWindow.h"
#include "Texts.h"
#include "TimeDiagramWindow.h"
#include "ValueLabel.h"
#include "WaitingWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

using namespace mvs;

namespace {

// The name holds Cyrillic letters, so each use turns it into a QString with fromUtf8; a Latin-1
// conversion would look for a garbled name.
const char* const ClipFile = "мвс2.avi";
// QT_TRANSLATE_NOOP marks these texts for translation but leaves them in Russian, since the
// constants exist before a translator does. Each use has to pass them through tr, and the context
// name has to stay "MainWindow" for the lookup to succeed.
const char* const RunErrorText =
    QT_TRANSLATE_NOOP("MainWindow", " Ошибка при создании МВС.\n\rПопробуйте изменить набор задач.");

// What each control changes, under the hint the control has always had.
const char* const CPUCountHint = QT_TRANSLATE_NOOP(
    "MainWindow", "Сколько процессоров у моделируемой системы (1..20); шин не больше, чем процессоров");
// The zero this hint speaks of is let in by cpuCountChanged, which drops the lower bound of the
// bus box to 0 when the processor count becomes 1.
const char* const BusCountHint = QT_TRANSLATE_NOOP(
    "MainWindow", "Сколько шин переносят данные дуг между процессорами; ноль — только с одним "
                  "процессором, и тогда задача с дугами не решается");
const char* const StrategyHint = QT_TRANSLATE_NOOP(
    "MainWindow", "Какой из готовых узлов берёт свободный процессор; подсказка пункта говорит как");
// The hint holds from two tasks on: ShowTaskSet keeps the check box disabled and unchecked below
// that.
const char* const PrioritiesHint =
    QT_TRANSLATE_NOOP("MainWindow", "С несколькими задачами окно подтверждения даст задать приоритет каждой");
const char* const ModelHint = QT_TRANSLATE_NOOP(
    "MainWindow", "Прогон на заданных процессорах, шинах и стратегии; его покажет временная диаграмма");
// What each strategy takes, by strategy number.
const char* const StrategyHints[] = {
    QT_TRANSLATE_NOOP("MainWindow",
                      "Свободный процессор берёт готовый узел с наименьшим временем выполнения"),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Свободный процессор берёт готовый узел с наибольшим временем выполнения"),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Свободный процессор берёт готовый узел с наибольшим числом последователей"),
    QT_TRANSLATE_NOOP("MainWindow",
                      "Свободный процессор берёт готовый узел на критическом пути, а если такого нет — "
                      "последний готовый при просмотре"),
};
// At equal values every strategy takes the candidate found last.
const char* const TieHint = QT_TRANSLATE_NOOP(
    "MainWindow",
    "При равных значениях — узел задачи с большим номером приоритета, затем узел с большим номером");

// Joins a control's short caption and its longer explanation into one tooltip. Both arguments come
// already translated, so the caller applies tr to each.
QString TwoLines(const QString& Hint, const QString& More) {
    return Hint + QLatin1Char('\n') + More;
}

// The largest clip played, as large as a task file may be.
constexpr qint64 MaxClipSize = 64 * 1024 * 1024;

// The bus box follows the processor box, so this is also the largest bus count that can be
// entered. CPUCountHint spells out the same range in its text and has to change with it.
constexpr int MaxCPUCount = 20;
// A starting limit, in force until the window is first shown or the processor count changes. From
// then on the limit is the processor count, so 15 processors allow 15 buses, more than the 10
// given here.
constexpr int DesignedBusMaximum = 10;
// The frame around the picture is made 4 pixels larger, 96 + 4 = 100, which matches the layout
// margins of 2 pixels on either side.
constexpr int PictureSide = 96;
const QSize OpenDialogSize(760, 460);

// Works on a copy of the widget's current font, so the family and size the widget inherits are
// kept and the caller decides where to set the result.
QFont BoldFont(const QWidget* w) {
    QFont font = w->font();
    font.setBold(true);
    return font;
}

// The contents of a group box with a bold caption.
QFont PlainFont(const QWidget* w) {
    QFont font = w->font();
    // Child widgets inherit the font of their parent, and the parent here is a bold group box.
    // Setting bold off explicitly stops the inheritance for this widget and for the controls
    // placed in it.
    font.setBold(false);
    return font;
}

// A group box with a bold caption under the others of the client, and the grid of its plain contents.
QGridLayout* AddGroup(QWidget* client, const QString& title, const char* name, QWidget*& inner) {
    // Hands back two things: the grid as the result and, through inner, the widget that has to be
    // the parent of whatever goes into the grid. Parents own everything made here, so the callers
    // delete nothing.
    auto* group = new QGroupBox(title, client);
    group->setObjectName(name);
    group->setFont(BoldFont(group));
    inner = new QWidget(group);
    inner->setFont(PlainFont(group));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(inner);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(4, 4, 4, 4);
    // The client must already have its layout, or this dereferences a null pointer; the
    // constructor therefore makes the column before it calls the Build methods. Groups stand one
    // under another in the order of these calls.
    client->layout()->addWidget(group);
    return grid;
}

// Makes an action that starts disabled, because most commands need an open task or a finished run.
// ShowTaskSet enables the ones that work on tasks, RunModel the time diagram. An empty icon path
// leaves the action without a picture, and the caller then sets a drawn one.
QAction* MakeAction(QObject* parent, const char* name, const QString& menuText, const QString& buttonHint,
                    const QString& hint, const QString& icon) {
    auto* action = new QAction(QIcon(icon), menuText, parent);
    action->setObjectName(name);
    action->setToolTip(buttonHint);
    action->setStatusTip(hint);
    action->setEnabled(false);
    return action;
}

// Only a regular file of sane size goes to the player: opening a FIFO blocks the start until someone writes
// to it, and a device or a huge file never ends.
bool Playable(const QString& Path) {
    const QFileInfo info(Path);
    // A missing path fails isFile, so no separate check for existence is needed, and a link to a
    // regular file passes. A file of exactly 67108864 bytes is still accepted.
    return info.isFile() && info.size() <= MaxClipSize;
}

// The clip from the current directory, as ever; else the one installed in ../share/mvs beside the program.
// A file that cannot be played counts as missing.
QString ClipPath() {
    // The current directory is the one the program was started from, which need not be the
    // directory the program lies in.
    QString local = QDir::current().absoluteFilePath(QString::fromUtf8(ClipFile));
    if (Playable(local))
        return local;
    // With the program in /usr/bin this gives /usr/bin/../share/mvs/ and the clip name, which
    // cleanPath shortens to /usr/share/mvs/ and the name.
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/mvs/") + QString::fromUtf8(ClipFile));
    // An empty result tells StartClip that there is nothing to play, and it then shows the still
    // picture.
    return Playable(installed) ? installed : QString();
}

} // namespace

// Takes the first folder that exists: beside the program, one level above it, then in the
// installed share directory. With none of them the result is empty, and the open dialog starts in
// the current directory.
QString ExamplesFolder() {
    const QString base = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {base + QStringLiteral("/Grafs"), base + QStringLiteral("/../Grafs"),
                                     base + QStringLiteral("/../share/mvs/Grafs")})
        if (QDir(candidate).exists())
            return QDir(candidate).absolutePath();
    return QString();
}

// Builds the controls from top to bottom, then the other windows. The order matters: the groups
// need the column layout. The windows are made once as children of this one and reused at each
// command, so they are handed fresh tasks before they are shown.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mainWindow");
    setWindowTitle(ProgramTitleText());
    setWindowIcon(QIcon(QStringLiteral(":/mvs.png")));
    // The maximize button is left out because the layout below holds the window at a fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    BuildMenuAndToolBar();
    BuildParameters(client);
    BuildTasks(client);

    modelButton = new QPushButton(tr("Моделировать"), client);
    modelButton->setObjectName("modelButton");
    modelButton->setToolTip(TwoLines(tr("Моделирование работы МВС"), tr(ModelHint)));
    QFont big = BoldFont(modelButton);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    modelButton->setFont(big);
    modelButton->setCursor(Qt::PointingHandCursor);
    modelButton->setMinimumHeight(40);
    modelButton->setEnabled(false);
    connect(modelButton, &QPushButton::clicked, this, &MainWindow::startRun);
    // Made once both groups stand in the column, since its width is taken from the client's size
    // hint at this moment. The run button is not in the column yet and does not count towards that
    // width. Added before the button, the note appears above it.
    readingNote = new ReadingNote(client);
    // The note wraps its lines within the window's width rather than widening it.
    readingNote->setFixedWidth(client->sizeHint().width());
    column->addWidget(readingNote);
    readingService = new BackgroundRun(this);
    readingService->setObjectName("readingService");
    column->addWidget(modelButton);

    setCentralWidget(client);
    // The window takes the size its contents ask for and the user cannot drag it. It also means
    // that showing or hiding the reading note makes the window taller or shorter by itself.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    openButton->setFocus();

    // Only the first dialog starts here; ShowOpenDialog replaces the folder after each accepted
    // choice.
    FOpenDialogFolder = ExamplesFolder();

    FRunDialog = new RunDialog(this);
    FTimeDiagramWindow = new TimeDiagramWindow(this);
    FGraphWindow = new GraphWindow(this);
    FSummaryWindow = new SummaryWindow(this);
    FOptimalSearchWindow = new OptimalSearchWindow(this);
    FComparisonWindow = new ComparisonWindow(this);
    FTaskEditorWindow = new TaskEditorWindow(this);
    FPracticeWindow = new PracticeWindow(this);
    // The editor hands a finished task back through this callback. The answer false means that the
    // task was not taken, with the explanation in Reason when the editor passed a place for it.
    FTaskEditorWindow->SetUseTask(
        [this](const TTask& Task, QString* Reason) { return UseEditedTask(Task, Reason); });
    FGraphWindow->EditTask = [this](const TTask& Task) { editTask(Task); };
}

MainWindow::~MainWindow() = default;

// Makes each command as one QAction and puts the same object into the menu and the tool bar, so
// enabling or disabling it once changes both places.
void MainWindow::BuildMenuAndToolBar() {
    graphWindowAction =
        MakeAction(this, "graphWindowAction", tr("Изображение графа"), tr("Изображение графа"),
                   tr("Изображение графа"), QStringLiteral(":/graf.png"));
    timeDiagramAction =
        MakeAction(this, "timeDiagramAction", tr("Временная диаграмма"), tr("Временная диаграмма выполнения"),
                   tr("Временная диаграмма выполнения"), QStringLiteral(":/timediagram.png"));
    diagAction = MakeAction(this, "diagAction", tr("Общая диаграмма"), tr("Общая диаграмма"),
                            tr("Определение минимального времени"), QStringLiteral(":/diag.png"));
    findAction =
        MakeAction(this, "findAction", tr("Выбор оптимальных параметров"), tr("Выбор оптимальных параметров"),
                   tr("Опрделение минимального количества процессоров"), QStringLiteral(":/find.png"));
    connect(graphWindowAction, &QAction::triggered, this, &MainWindow::showGraph);
    connect(timeDiagramAction, &QAction::triggered, this, &MainWindow::showTimeDiagram);
    connect(diagAction, &QAction::triggered, this, &MainWindow::showSummaryDiagram);
    connect(findAction, &QAction::triggered, this, &MainWindow::showOptimalSearch);
    compareAction = MakeAction(this, "compareAction", tr("Сравнение стратегий"), tr("Сравнение стратегий"),
                               tr("Сравнение стратегий назначения узлов"), QString());
    compareAction->setIcon(CompareIcon());
    connect(compareAction, &QAction::triggered, this, &MainWindow::showComparison);
    practiceAction = MakeAction(this, "practiceAction", tr("Практикум"), tr("Практикум"),
                                tr("Угадать выбор стратегии или составить расписание самому"), QString());
    practiceAction->setIcon(PracticeIcon());
    connect(practiceAction, &QAction::triggered, this, &MainWindow::showPractice);
    // Needs no open task: it makes them.
    taskEditorAction = MakeAction(this, "taskEditorAction", tr("Редактор задачи"), tr("Редактор задачи"),
                                  tr("Создание и изменение графа задачи"), QString());
    taskEditorAction->setIcon(TaskEditorIcon());
    // Overrides the disabled state MakeAction leaves. ResetTasks and ShowTaskSet leave this action
    // alone, so it stays available with no task open.
    taskEditorAction->setEnabled(true);
    connect(taskEditorAction, &QAction::triggered, this, &MainWindow::showTaskEditor);

    QMenu* graph = menuBar()->addMenu(tr("Граф"));
    graph->setObjectName("graphMenu");
    graph->menuAction()->setToolTip(tr("Результаты моделирования"));
    graph->menuAction()->setStatusTip(tr("Результаты моделирования"));
    graph->addAction(graphWindowAction);
    graph->addAction(timeDiagramAction);
    graph->addAction(practiceAction);
    graph->addAction(taskEditorAction);
    // Needs no open task either: it makes a task for every student of a class.
    QAction* coursePack = graph->addAction(tr("Задания для группы…"));
    coursePack->setObjectName("coursePackAction");
    connect(coursePack, &QAction::triggered, this, [this] {
        // The window is created at the first use and found again by its type afterwards, so a
        // second click brings the same window to the front instead of opening another. It is shown
        // without exec, and the main window stays usable beside it.
        auto* window = findChild<CoursePackWindow*>();
        if (!window)
            window = new CoursePackWindow(this);
        window->show();
        window->raise();
        window->activateWindow();
    });
    graph->addSeparator();
    QAction* exit = graph->addAction(tr("Выход"));
    exit->setObjectName("exitAction");
    // Goes through close rather than quitting the application, so closeEvent can still ask the
    // task editor first.
    connect(exit, &QAction::triggered, this, &MainWindow::close);
    QMenu* optim = menuBar()->addMenu(tr("Оптимизация"));
    optim->setObjectName("optimMenu");
    optim->addAction(diagAction);
    optim->addAction(findAction);
    optim->addAction(compareAction);

    // The language menu reads the same in either language, so whoever cannot read one finds the other.
    QMenu* language = menuBar()->addMenu(QString::fromUtf8("Язык / Language"));
    language->setObjectName("languageMenu");
    auto* languages = new QActionGroup(language);
    // Each language is named in itself and not passed through tr, so the entries read the same
    // whichever language is shown.
    const std::pair<const char*, TLanguage> choices[] = {{"Русский", TLanguage::Russian},
                                                         {"English", TLanguage::English}};
    for (const auto& [text, choice] : choices) {
        QAction* item = language->addAction(QString::fromUtf8(text));
        item->setObjectName(choice == TLanguage::English ? "englishAction" : "russianAction");
        item->setCheckable(true);
        item->setChecked(choice == ShownLanguage());
        languages->addAction(item);
        // The init capture is needed because a structured binding cannot be captured by name
        // before C++20. A click on the entry already checked also triggers it, and the comparison
        // inside keeps that from announcing a change.
        connect(item, &QAction::triggered, this, [this, choice = choice] {
            if (choice != ShownLanguage())
                emit languageChosen(choice);
        });
    }
    QMenu* help = menuBar()->addMenu(tr("Справка"));
    help->setObjectName("helpMenu");
    help->addAction(InstallHelp(this, "window-main"));
    QAction* about = help->addAction(tr("О программе"));
    about->setObjectName("aboutAction");
    connect(about, &QAction::triggered, this, [this] { ShowAbout(this); });

    auto* bar = new QToolBar(this);
    bar->setObjectName("toolBar");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    // A main window otherwise offers a context menu in which its tool bars can be hidden.
    // PreventContextMenu also keeps the request from being passed on to the parent, and the toggle
    // action is disabled as well.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setEnabled(false);
    bar->addAction(graphWindowAction);
    bar->addAction(timeDiagramAction);
    bar->addAction(practiceAction);
    bar->addAction(taskEditorAction);
    bar->addSeparator();
    bar->addAction(diagAction);
    bar->addAction(findAction);
    bar->addAction(compareAction);
    // The buttons show icons without text, so a screen reader needs a name for them. This has to
    // follow the addAction calls, because widgetForAction finds a button only for an action
    // already in the bar.
    for (QAction* action : {graphWindowAction, timeDiagramAction, practiceAction, taskEditorAction,
                            diagAction, findAction, compareAction})
        bar->widgetForAction(action)->setAccessibleName(action->toolTip());
    addToolBar(Qt::TopToolBarArea, bar);
}

void MainWindow::BuildParameters(QWidget* Client) {
    QWidget* inner = nullptr;
    QGridLayout* grid = AddGroup(Client, tr("Параметры МВС"), "parametersGroup", inner);

    // The clip and the still picture share one framed square.
    auto* square = new QFrame(inner);
    square->setObjectName("pictureFrame");
    square->setFrameShape(QFrame::Box);
    square->setFrameShadow(QFrame::Sunken);
    square->setFixedSize(PictureSide + 4, PictureSide + 4);
    auto* squareLayout = new QGridLayout(square);
    squareLayout->setContentsMargins(2, 2, 2, 2);
    // Frames are drawn into a label: a video widget needs a native surface that not every display gives.
    auto* frames = new QLabel(square);
    frames->setScaledContents(true);
    // The sink receives nothing until StartClip connects a player to it; without a playable clip
    // it stays idle.
    Video = new QVideoSink(this);
    // The label is the context of the connection, so the lambda is disconnected when the label
    // goes. A frame that gives no image is skipped and the last picture stays, rather than the
    // label going blank.
    connect(Video, &QVideoSink::videoFrameChanged, frames, [frames](const QVideoFrame& frame) {
        const QImage image = frame.toImage();
        if (!image.isNull())
            frames->setPixmap(QPixmap::fromImage(image));
    });
    animation = frames;
    animation->setObjectName("animation");
    animation->setAccessibleName(tr("Процессоры на шинах"));
    stillPicture = new QLabel(square);
    stillPicture->setObjectName("stillPicture");
    stillPicture->setPixmap(QPixmap(QStringLiteral(":/processors.png")));
    stillPicture->setScaledContents(true);
    stillPicture->setAccessibleName(tr("Процессоры на шинах"));
    // Both labels lie in the same cell and so on the same spot. StartClip and ShowStillPicture
    // keep one of them visible and the other hidden.
    squareLayout->addWidget(animation, 0, 0);
    squareLayout->addWidget(stillPicture, 0, 0);
    // The still picture is the starting state; the animation appears once StartClip has a clip and
    // a player.
    animation->hide();
    grid->addWidget(square, 0, 0);

    auto* panel = new QFrame(inner);
    panel->setObjectName("countsPanel");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* counts = new QGridLayout(panel);
    auto* cpuLabel = new QLabel(tr("Количество процессоров"), panel);
    auto* busLabel = new QLabel(tr("Количество шин"), panel);
    cpuSpinBox = new QSpinBox(panel);
    cpuSpinBox->setObjectName("cpuSpinBox");
    cpuSpinBox->setToolTip(TwoLines(tr("Количество процессоров"), tr(CPUCountHint)));
    cpuSpinBox->setRange(1, MaxCPUCount);
    cpuSpinBox->setValue(1);
    busSpinBox = new QSpinBox(panel);
    busSpinBox->setObjectName("busSpinBox");
    busSpinBox->setToolTip(TwoLines(tr("Количество шин"), tr(BusCountHint)));
    busSpinBox->setRange(1, DesignedBusMaximum);
    busSpinBox->setValue(1);
    cpuLabel->setBuddy(cpuSpinBox);
    busLabel->setBuddy(busSpinBox);
    cpuSpinBox->setAccessibleName(cpuLabel->text());
    busSpinBox->setAccessibleName(busLabel->text());
    counts->addWidget(cpuLabel, 0, 0);
    counts->addWidget(cpuSpinBox, 0, 1);
    counts->addWidget(busLabel, 1, 0);
    counts->addWidget(busSpinBox, 1, 1);
    grid->addWidget(panel, 0, 1);
    // Connected after the starting values are set, so building the box does not call
    // cpuCountChanged. The bus limit is therefore set separately in showEvent.
    connect(cpuSpinBox, &QSpinBox::valueChanged, this, &MainWindow::cpuCountChanged);

    auto* strategyLabel = new QLabel(tr("Стратегия выбора узлов"), inner);
    strategyComboBox = new QComboBox(inner);
    strategyComboBox->setObjectName("strategyComboBox");
    strategyComboBox->setEditable(true);
    // Text typed into the box does not become a new item, so the list keeps just the strategies
    // added below, each with its number.
    strategyComboBox->setInsertPolicy(QComboBox::NoInsert);
    strategyComboBox->setMaxVisibleItems(4);
    // Each item carries its strategy number.
    for (const uint8_t strategy : StrategyComboOrder) {
        // The items follow StrategyComboOrder, so the position in the list is not the strategy
        // number. Code that needs the number reads it from the item data, and TakeChoices finds an
        // item by it.
        strategyComboBox->addItem(ModelText(StrategyName(strategy)), strategy);
        // StrategyHints is indexed by the strategy number and not by the position, so a strategy
        // added to StrategyComboOrder needs its own entry in that array, or this reads past its
        // end.
        strategyComboBox->setItemData(strategyComboBox->count() - 1,
                                      TwoLines(tr(StrategyHints[strategy]), tr(TieHint)), Qt::ToolTipRole);
    }
    strategyComboBox->setCurrentIndex(0);
    strategyComboBox->setToolTip(
        TwoLines(tr("Стратегия назначения узлов во время выполнения"), tr(StrategyHint)));
    strategyLabel->setBuddy(strategyComboBox);
    strategyComboBox->setAccessibleName(strategyLabel->text());
    strategyComboBox->lineEdit()->setAccessibleName(strategyLabel->text());
    grid->addWidget(strategyLabel, 1, 0, 1, 2);
    grid->addWidget(strategyComboBox, 2, 0, 1, 2);
    // Connected after the items are filled in and the first is chosen, so those changes do not
    // reach strategyChosen; showEvent calls it once to make up for that.
    connect(strategyComboBox, &QComboBox::currentIndexChanged, this, &MainWindow::strategyChosen);
    // What the user types, and the item text the box completes it to as they type.
    connect(strategyComboBox->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::strategyTyped);
    // The completer has two signals named highlighted, one with a text and one with a model index,
    // and qOverload picks the one with the text. Since textEdited reports only what the user
    // types, choosing an item from code does not pass through strategyTyped.
    connect(strategyComboBox->completer(), qOverload<const QString&>(&QCompleter::highlighted), this,
            &MainWindow::strategyTyped);
}

void MainWindow::BuildTasks(QWidget* Client) {
    QWidget* inner = nullptr;
    QGridLayout* grid = AddGroup(Client, tr("Загруженные задачи"), "tasksGroup", inner);

    workingModeCaption = new QLabel(tr("Режим работы :"), inner);
    workingModeCaption->setObjectName("workingModeCaption");
    countCaption = new QLabel(tr("Количество задач :"), inner);
    countCaption->setObjectName("countCaption");
    tasksCaption = new QLabel(tr("Задачи :"), inner);
    tasksCaption->setObjectName("tasksCaption");
    workingModeLabel = MakeValueLabel("workingModeLabel", tr("Режим работы"), inner);
    countLabel = MakeValueLabel("countLabel", tr("Количество задач"), inner);
    tasksLabel = MakeValueLabel<ElidedLabel>("tasksLabel", tr("Задачи"), inner);
    // Wrapped in a box of fixed size so the window keeps its size; the middle gives way where it is full.
    tasksLabel->setWordWrap(true);
    tasksLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four lines and 2 spare pixels: with a line spacing of 17 the box is 17 * 4 + 2 = 70
    // pixels high, however many tasks are open.
    tasksLabel->setFixedSize(260, tasksLabel->fontMetrics().lineSpacing() * 4 + 2);
    int row = 0;
    // Lays out a caption and its value per row, rows 0 to 2. Afterwards row is 3, where the check
    // box and the open button go. The captions stay grey until ShowTaskSet has tasks to describe.
    for (auto [caption, value] : {std::pair{workingModeCaption, workingModeLabel},
                                  std::pair{countCaption, countLabel}, std::pair{tasksCaption, tasksLabel}}) {
        caption->setEnabled(false);
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    prioritiesCheckBox = new QCheckBox(tr("Приоритеты"), inner);
    prioritiesCheckBox->setObjectName("prioritiesCheckBox");
    prioritiesCheckBox->setToolTip(TwoLines(tr("Выбор приоритетов"), tr(PrioritiesHint)));
    prioritiesCheckBox->setEnabled(false);
    openButton = new QPushButton(QIcon(QStringLiteral(":/open.png")), tr("Открыть задачи"), inner);
    openButton->setObjectName("openButton");
    openButton->setToolTip(tr("Начните работу с нажатия этой кнопки"));
    openButton->setIconSize(QSize(20, 20));
    openButton->setDefault(false);
    connect(openButton, &QPushButton::clicked, this, &MainWindow::openTasks);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(prioritiesCheckBox);
    buttons->addStretch(1);
    buttons->addWidget(openButton);
    grid->addLayout(buttons, row, 0, 1, 2);
}

// The tasks the operations work on: the first FLoadedTaskCount of the listed ones. More files may
// be listed than MaxTasks allows; the rest stay in FListedTasks but are left out here.
// FLoadedTaskCount has to match FListedTasks when this is called.
TTaskSet MainWindow::TasksInUse() const {
    return FirstTasks(FListedTasks, FLoadedTaskCount);
}

// Takes the strategy from FSelectedStrategy and not from the combo box, because a typed name can
// choose a strategy without moving the current item. The priorities are those last confirmed in
// the run dialog or taken over by TakeChoices.
TRunConfiguration MainWindow::Configuration() const {
    TRunConfiguration configuration;
    configuration.CPUCount = cpuSpinBox->value();
    configuration.BusCount = busSpinBox->value();
    configuration.Strategy = FSelectedStrategy;
    configuration.Priorities = FPriorities;
    return configuration;
}

// A snapshot of the user's choices that TakeChoices can put back. It keeps strategy numbers rather
// than shown texts, so it does not depend on the language.
MainWindow::TChoices MainWindow::Choices() const {
    return {TasksInUse(), Configuration(), prioritiesCheckBox->isChecked()};
}

// Puts back a snapshot from Choices in a fixed order: the tasks first, because they decide whether
// the priorities box is enabled, then the processors before the buses. With the bus limit still at
// 1, a kept count of 6 buses would be cut to 1.
void MainWindow::TakeChoices(const TChoices& Kept) {
    ShowTasks(Kept.Tasks);
    cpuSpinBox->setValue(Kept.Configuration.CPUCount);
    // Set here as well as in cpuCountChanged, since the spin box sends no signal when the kept
    // processor count equals the one already shown.
    busSpinBox->setMaximum(cpuSpinBox->value());
    busSpinBox->setValue(Kept.Configuration.BusCount);
    const int item = strategyComboBox->findData(Kept.Configuration.Strategy);
    if (item >= 0)
        strategyComboBox->setCurrentIndex(item);
    // Assigned directly because the combo box sends no signal when the item is already current. It
    // also keeps a number for which the list has no item.
    FSelectedStrategy = Kept.Configuration.Strategy;
    FPriorities = Kept.Configuration.Priorities;
    // A kept tick is dropped when fewer than two tasks are open, as the box is then disabled.
    prioritiesCheckBox->setChecked(Kept.AskPriorities && prioritiesCheckBox->isEnabled());
}

// Does its work at the first showing only. A window can be shown again after being hidden or
// minimised, and without the flag each showing would create another player and start the clip
// anew.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    StartClip();
    busSpinBox->setMaximum(cpuSpinBox->value());
    // Takes over the strategy of the starting item, for which no signal came while the box was
    // being built.
    strategyChosen(strategyComboBox->currentIndex());
}

void MainWindow::StartClip() {
    const QString clip = ClipPath();
    if (clip.isEmpty()) {
        ShowStillPicture();
        return;
    }
    // The player is created only once a clip has been found, so ShowStillPicture has to cope with
    // there being none.
    Player = new QMediaPlayer(this);
    if (!Player->isAvailable()) {
        ShowStillPicture();
        return;
    }
    // Both signals are connected before the source is set, so a failure while the file is being
    // opened also brings the still picture back.
    connect(Player, &QMediaPlayer::errorOccurred, this, &MainWindow::ShowStillPicture);
    connect(Player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            ShowStillPicture();
    });
    stillPicture->hide();
    animation->show();
    Player->setVideoOutput(Video);
    Player->setLoops(QMediaPlayer::Infinite);
    Player->setSource(QUrl::fromLocalFile(clip));
    Player->play();
}

// May run twice for one bad clip, from errorOccurred and from the InvalidMedia status; the second
// call leaves the same label visible.
void MainWindow::ShowStillPicture() {
    if (Player)
        Player->stop();
    animation->hide();
    stillPicture->show();
}

// Keeps the bus count within what the processors allow: 1 processor gives the range 0..1, 5
// processors give 1..5. Going from 1 processor with 0 buses to 2 processors lifts the buses to 1,
// and going from 8 processors with 6 buses to 4 cuts them to 4.
void MainWindow::cpuCountChanged(int Value) {
    busSpinBox->setMinimum(Value == 1 ? 0 : 1);
    // Lowering the maximum also brings a larger bus count down to it.
    busSpinBox->setMaximum(Value);
}

void MainWindow::strategyChosen(int Index) {
    // An index of -1 means that no item is current; the strategy chosen before then stays in
    // force.
    if (Index >= 0)
        FSelectedStrategy = static_cast<uint8_t>(strategyComboBox->itemData(Index).toInt());
}

void MainWindow::strategyTyped(const QString& Text) {
    // Only the whole text of an item, as the language shows it, chooses it; any other text keeps the
    // strategy.
    const int item = strategyComboBox->findText(Text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // While a name is half typed nothing matches and the previous strategy remains. A full match
    // changes FSelectedStrategy alone and leaves the current item of the box where it was.
    if (item >= 0)
        FSelectedStrategy = static_cast<uint8_t>(strategyComboBox->itemData(item).toInt());
}

QStringList MainWindow::ShowOpenDialog() {
    // A function set from outside replaces the whole dialog, and the remembered folder is then
    // left unchanged.
    if (ChooseTaskFiles)
        return ChooseTaskFiles();
    QFileDialog dialog(this, tr("Открыть"), FOpenDialogFolder, tr("Файлы задач (*.dat *.dot *.gv)"));
    dialog.setObjectName("OpenDialog");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.selectFile(QStringLiteral("F1.dat"));
    dialog.setSizeGripEnabled(true);
    dialog.resize(OpenDialogSize);
    // Cancelling gives an empty list, and the folder for the next dialog stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList files = dialog.selectedFiles();
    if (!files.isEmpty())
        FOpenDialogFolder = dialog.directory().absolutePath();
    return files;
}

// Returns the controls to how they look with no task open, the reverse of ShowTaskSet. It changes
// no data: openTasks itself clears the task count, hides the note and disables the run button. The
// time diagram action is left as it is, since it belongs to the last run and not to the open
// tasks.
void MainWindow::ResetTasks() {
    for (QAction* action : {graphWindowAction, diagAction, findAction, compareAction, practiceAction})
        action->setEnabled(false);
    for (QLabel* caption : {workingModeCaption, countCaption, tasksCaption})
        caption->setEnabled(false);
    for (QLabel* value : {workingModeLabel, countLabel, tasksLabel})
        SetValueText(value, QString());
    tasksLabel->setToolTip(QString());
    prioritiesCheckBox->setChecked(false);
    prioritiesCheckBox->setEnabled(false);
}

void MainWindow::openTasks() {
    // The first tooltip invites the user to start with this button; after the first click it just
    // names the command.
    openButton->setToolTip(tr("Открытие задач"));
    std::vector<std::string> files;
    for (const QString& path : ShowOpenDialog())
        files.push_back(path.toStdString());
    // Listed only: each operation reads the files it needs when it starts.
    FListedTasks = ListTaskFiles(files);
    const int n = FListedTasks.Count();
    if (n == 0) {
        ResetTasks();
        readingNote->hide();
        FLoadedTaskCount = 0;
        modelButton->setEnabled(false);
        return;
    }
    // Has to come before TasksInUse, because this is where FLoadedTaskCount gets the count for the
    // new list.
    ShowTaskSet();
    // Read once now only for the note: the files stay listed, each operation reads them again.
    const TTaskSet inUse = TasksInUse();
    std::vector<TFileRemarks> remarks;
    // The lambda fills remarks by reference and the note reads them right after, so this relies on
    // ReadAndWait returning once the reading is over. Files listed beyond MaxTasks are not read
    // for the note.
    ReadAndWait(*readingService, this, [&] {
        for (const TTask& task : inUse.Tasks)
            remarks.push_back(RemarksOf(task.Source));
    });
    readingNote->ShowRemarks(remarks);
}

// Takes over a ready task set without a dialog and without reading files for the note. An empty
// set is ignored, so the tasks already open stay.
void MainWindow::ShowTasks(const TTaskSet& Listed) {
    if (Listed.Count() == 0)
        return;
    FListedTasks = Listed;
    ShowTaskSet();
}

// Brings the controls into line with FListedTasks, so it is called after each change of that list.
// The working mode and the priorities box go by the number of listed tasks, the shown count and
// names by the tasks in use.
void MainWindow::ShowTaskSet() {
    const int n = FListedTasks.Count();
    SetValueText(workingModeLabel, WorkingModeText(n));
    prioritiesCheckBox->setEnabled(n >= 2);
    if (n < 2)
        prioritiesCheckBox->setChecked(false);
    // The limit is applied before the cast: 300 listed files cast straight to uint8_t would wrap
    // to 44. The lines below depend on this value through TasksInUse.
    FLoadedTaskCount = static_cast<uint8_t>(std::min(n, MaxTasks));
    SetValueText(countLabel, QString::number(FLoadedTaskCount));
    SetValueText(tasksLabel, ShownTaskList(TasksInUse()));
    tasksLabel->setToolTip(tasksLabel->text());
    // The same five actions that ResetTasks disables; an action added to one of the two lists
    // belongs in the other as well.
    for (QAction* action : {graphWindowAction, diagAction, findAction, compareAction, practiceAction})
        action->setEnabled(true);
    for (QLabel* caption : {workingModeCaption, countCaption, tasksCaption})
        caption->setEnabled(true);
    modelButton->setEnabled(true);
}

// Puts a task from the editor into the set. A task of the same name is replaced, which works even
// when the set is full; a new name is added only below MaxTasks. The work is done on a copy, so a
// refusal leaves the open tasks as they were.
bool MainWindow::UseEditedTask(const TTask& Task, QString* Reason) {
    TTaskSet tasks = TasksInUse();
    auto same = std::find_if(tasks.Tasks.begin(), tasks.Tasks.end(),
                             [&Task](const TTask& Listed) { return Listed.Name == Task.Name; });
    if (same != tasks.Tasks.end()) {
        *same = Task;
    } else if (tasks.Count() >= MaxTasks) {
        // Reason may be null when the caller wants no explanation. The name is filled in last, so
        // a percent sign and digit inside it are not taken for a placeholder.
        if (Reason)
            *Reason = QString(tr("В наборе уже %1 задач: задача «%2» не добавлена"))
                          .arg(MaxTasks)
                          .arg(QString::fromStdString(Task.Name));
        return false;
    } else {
        tasks.Tasks.push_back(Task);
    }
    // The copy held just the tasks in use, so files listed beyond MaxTasks drop out of the list at
    // this point.
    FListedTasks = std::move(tasks);
    ShowTaskSet();
    return true;
}

// Lets the user confirm the run in the dialog and then starts it. The dialog gets the tasks, the
// configuration and whether to ask for priorities, together with the place of this window on the
// screen.
void MainWindow::startRun() {
    QApplication::beep();
    FRunDialog->Prepare(TasksInUse(), Configuration(), prioritiesCheckBox->isChecked(), frameGeometry());
    // The last run is gone whether the dialog is confirmed or not.
    DiscardLastRun();
    if (FRunDialog->exec() != QDialog::Accepted) {
        // The earlier run has just been discarded, so after a cancel there is nothing left for the
        // time diagram to show.
        timeDiagramAction->setEnabled(false);
        return;
    }
    // Stored before the run, because RunModel reads the priorities back through Configuration.
    FPriorities = FRunDialog->Priorities();
    RunModel();
}

void MainWindow::DiscardLastRun() {
    // The window holds a plain pointer to the system that FLastRun owns, so it is detached first;
    // resetting FLastRun before that would leave it pointing at a destroyed object.
    FTimeDiagramWindow->SetSystem(nullptr);
    FLastRun.reset();
    FLastRunTables = TRunTables{};
}

// Runs the model and shows the result. The system and its tables are built in local variables and
// move into the members only on success, so a failed run leaves nothing half made there. startRun
// has already called DiscardLastRun, so no window points at the old system when FLastRun is
// replaced.
void MainWindow::RunModel() {
    timeDiagramAction->setEnabled(true);
    const TTaskSet inUse = TasksInUse();
    const TRunConfiguration configuration = Configuration();
    std::unique_ptr<TDecisionSystem> system;
    TRunTables tables;
    const QString failure = FailureOf([&] {
        // A file changed or gone since it was opened fails here, as the run meets it.
        const TTaskSet tasks = ReloadTaskSet(inUse);
        system = std::make_unique<TDecisionSystem>(static_cast<uint8_t>(configuration.CPUCount),
                                                   static_cast<uint8_t>(configuration.BusCount),
                                                   configuration.Strategy, tasks, configuration.Priorities);
        // The time diagram window steps through the run's decisions.
        system->SetKeepRunLog(true);
        system->Run();
        // The tables are made from the finished run, and inside the guarded block, so a failure
        // here is reported like one of the run itself.
        tables = MakeRunTables(*system, configuration.Priorities);
    });
    // An empty text stands for success; anything else is the reason shown to the user.
    if (!failure.isEmpty()) {
        // A failed system is never shown; the model's reason stands under the fixed message.
        DiscardLastRun();
        QMessageBox box(QMessageBox::Critical, ProgramTitleText(), MainWindow::tr(RunErrorText),
                        QMessageBox::Ok, this);
        box.setObjectName("runErrorBox");
        box.setInformativeText(failure);
        box.exec();
        timeDiagramAction->setEnabled(false);
        return;
    }
    FLastRunTables = std::move(tables);
    FLastRun = std::move(system);
    // Every row, bar and legend entry of a task carries the name of the task its slot holds.
    QStringList slotNames;
    for (const std::string& name : FLastRunTables.SlotNames)
        slotNames << QString::fromStdString(name);
    // Read from FLastRun because the local pointer is empty after the move. The window receives
    // the system, the configuration and the results before exec, which returns only when the
    // window is closed.
    FTimeDiagramWindow->SetSystem(FLastRun.get());
    FTimeDiagramWindow->PublishConfiguration(configuration, inUse, slotNames);
    FTimeDiagramWindow->PublishResults(FLastRunTables);
    // Outside the run: whatever the time diagram meets is no failed run.
    FTimeDiagramWindow->exec();
}

// Passes the whole list with the count of open tasks, where the other windows receive the
// shortened set from TasksInUse.
void MainWindow::showGraph() {
    FGraphWindow->SetTasks(FListedTasks, FLoadedTaskCount);
    FGraphWindow->exec();
}

// Shows the last run again without computing anything; the action is enabled only while there is a
// run to show.
void MainWindow::showTimeDiagram() {
    FTimeDiagramWindow->exec();
}

void MainWindow::showSummaryDiagram() {
    FSummaryWindow->SetTaskSet(TasksInUse());
    FSummaryWindow->SetStrategy(FSelectedStrategy);
    // Looks among direct children only, so a waiting window that belongs to one of the other
    // windows is not picked up. One is created when none is found and serves the later calls too.
    auto* flash = findChild<WaitingWindow*>(QStringLiteral("waitingWindow"), Qt::FindDirectChildrenOnly);
    if (!flash)
        flash = new WaitingWindow(this);
    FSummaryWindow->SetWaitingWindow(flash);
    // Shown until the summary window's own waiting picture takes over.
    flash->setGeometry(FSummaryWindow->frameGeometry());
    // Shown before exec, because exec does not return until the summary window is closed. It gets
    // the frame of that window, so it lies where the window will appear.
    flash->show();
    flash->raise();
    FSummaryWindow->exec();
    // Makes sure that the waiting picture is gone once the summary window has closed, whatever
    // happened to it in between.
    flash->hide();
}

void MainWindow::showOptimalSearch() {
    FOptimalSearchWindow->SetTaskSet(TasksInUse());
    FOptimalSearchWindow->exec();
}

// Opened without exec, so the user can work in the editor and the main window side by side. If the
// editor is already open, this brings it to the front.
void MainWindow::showTaskEditor() {
    FTaskEditorWindow->show();
    FTaskEditorWindow->raise();
    FTaskEditorWindow->activateWindow();
}

// The path from the graph window to the editor, called through the EditTask callback set in the
// constructor. The editor is made visible first and given the task afterwards.
void MainWindow::editTask(const TTask& Task) {
    showTaskEditor();
    FTaskEditorWindow->OpenTask(Task);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A visible editor is closed first. If it refuses, close returns false and the main window
    // stays open too; a hidden editor is not asked.
    if (FTaskEditorWindow->isVisible() && !FTaskEditorWindow->close()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showComparison() {
    FComparisonWindow->SetTaskSet(TasksInUse());
    // Passes the processor and bus counts but no strategy, as the strategies are what this window
    // compares.
    FComparisonWindow->SetConfiguration(cpuSpinBox->value(), busSpinBox->value());
    FComparisonWindow->exec();
}

void MainWindow::showPractice() {
    // Gets the full configuration, so the strategy and the priorities go along with the processor
    // and bus counts.
    FPracticeWindow->SetTaskSet(TasksInUse(), Configuration());
    FPracticeWindow->exec();
}
