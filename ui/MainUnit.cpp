// The main window: system parameters, opening task files and the commands of the other windows.
#include "MainUnit.h"

#include "DecisionSystem.h"
#include "DiagUnit.h"
#include "DrawGrafUnit.h"
#include "FlashUnit.h"
#include "ModelDialog.h"
#include "OptimUnit.h"
#include "TaskFile.h"
#include "Texts.h"
#include "TimeDiagramFormUnit.h"
#include "ValueLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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

namespace {

const char* const Caption = "Моделирование МВС";
const char* const ClipFile = "мвс2.avi";
const char* const SingleTaskMode = "Однозадачный";
const char* const MultiTaskMode = "Многозадачный";
// Put before every name, so the joined list starts with a separator of its own. TaskTextSkip
// removes only its first two characters, the space and the comma; the other two blanks stay at the
// front.
const char* const TaskSeparator = " ,  ";
// Counted before the skip, so the shown text holds at most 100 - 2 = 98 characters.
constexpr int TaskTextCut = 100;
constexpr int TaskTextSkip = 2;
const char* const RunErrorText = " Ошибка при создании МВС.\n\rПопробуйте изменить набор задач.";

constexpr int MaxCPUCount = 20;
// Only the limit BusSpinEdit is built with. FormActivate and CPUSpinEditChange replace it with the
// current processor count, so the limit in use can reach MaxCPUCount.
constexpr int DesignedBusMaximum = 10;
constexpr int PictureSide = 96;
const QSize OpenDialogSize(760, 460);

QFont BoldFont(const QWidget* w) {
    QFont font = w->font();
    font.setBold(true);
    return font;
}

// The contents of a group box with a bold caption.
QFont PlainFont(const QWidget* w) {
    QFont font = w->font();
    font.setBold(false);
    return font;
}

// A group box with a bold caption under the others of the client, and the grid of its plain contents.
QGridLayout* AddGroup(QWidget* client, const char* title, const char* name, QWidget*& inner) {
    // The client must already have its layout, because the group is appended to it; calls
    // therefore stack groups in call order. The contents widget comes back through inner, so the
    // caller can make it the parent of its controls.
    auto* group = new QGroupBox(title, client);
    group->setObjectName(name);
    group->setFont(BoldFont(group));
    inner = new QWidget(group);
    // A child widget inherits its parent's font, so without this line everything inside the group
    // would turn bold along with the caption.
    inner->setFont(PlainFont(group));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(inner);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(4, 4, 4, 4);
    client->layout()->addWidget(group);
    return grid;
}

// A value label: red italics.
QLabel* MakeValueLabel(const char* name, const QString& spoken) {
    // Built without a parent; the grid it is added to in BuildTasks places it in the window, which
    // then owns it.
    auto* label = new QLabel;
    label->setObjectName(name);
    ShowAsValue(label);
    label->setAccessibleName(spoken);
    return label;
}

// Builds a command that starts disabled: OpenBitBtnClick enables the three that need loaded tasks,
// RunModel the time diagram. buttonHint becomes the tool tip, which BuildMenuAndToolBar also
// reuses as the button's accessible name; hint is the status tip.
QAction* MakeAction(QObject* parent, const char* name, const QString& menuText, const QString& buttonHint,
                    const QString& hint, const QString& icon) {
    auto* action = new QAction(QIcon(icon), menuText, parent);
    action->setObjectName(name);
    action->setToolTip(buttonHint);
    action->setStatusTip(hint);
    action->setEnabled(false);
    return action;
}

// The clip from the current directory, as ever; else the one installed in ../share/mvs beside the program.
QString ClipPath() {
    if (QFile::exists(ClipFile))
        return QDir::current().absoluteFilePath(ClipFile);
    const QString installed = QCoreApplication::applicationDirPath() + "/../share/mvs/" + ClipFile;
    // An empty result means there is no clip at all; FormShow then keeps the still picture.
    return QFile::exists(installed) ? QDir::cleanPath(installed) : QString();
}

} // namespace

// Tries the folder beside the program, then one level up, then the share folder, and returns the
// first that exists. With none of them the result is empty and the file dialog picks its own
// starting folder.
QString ExamplesFolder() {
    const QString base = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {base + "/Grafs", base + "/../Grafs", base + "/../share/mvs/Grafs"})
        if (QDir(candidate).exists())
            return QDir(candidate).absolutePath();
    return QString();
}

// Builds the controls from top to bottom, then the dialogs. Nothing is loaded or played here; the
// first showEvent does the rest of the start-up.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(Caption);
    setWindowIcon(QIcon(":/mvs.png"));
    // The flags leave out the maximise button, in line with the fixed size set on the layout
    // below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    // Has to exist before BuildParameters and BuildTasks, since AddGroup reaches it through
    // client->layout().
    auto* column = new QVBoxLayout(client);
    BuildMenuAndToolBar();
    BuildParameters(client);
    BuildTasks(client);

    ModelButton = new QPushButton("Моделировать", client);
    ModelButton->setObjectName("ModelButton");
    ModelButton->setToolTip("Моделирование работы МВС");
    QFont big = BoldFont(ModelButton);
    // One and a half times the normal size: 9 points become 13.5.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    ModelButton->setFont(big);
    ModelButton->setCursor(Qt::PointingHandCursor);
    ModelButton->setMinimumHeight(40);
    ModelButton->setEnabled(false);
    connect(ModelButton, &QPushButton::clicked, this, &TMainForm::ModelButtonClick);
    column->addWidget(ModelButton);

    setCentralWidget(client);
    // The window follows the size hint of its contents and cannot be dragged larger or smaller, so
    // a control that changes its size hint resizes the whole window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    OpenBitBtn->setFocus();

    FOpenDialogFolder = ExamplesFolder();

    // Each dialog is created once, owned by this window and run again for every command. What it
    // shows must therefore be handed over anew before exec, as the command slots do.
    FOKModelDlg = new TOKModelDlg(this);
    FTimeDiagramForm = new TTimeDiagramForm(this);
    FDrawForm = new TDrawForm(this);
    FDiagForm = new TDiagForm(this);
    FOptimForm = new TOptimForm(this);
}

TMainForm::~TMainForm() = default;

// Menu and tool bar share the same four QAction objects, so enabling or disabling one changes its
// menu entry and its button together.
void TMainForm::BuildMenuAndToolBar() {
    DrawFormAction = MakeAction(this, "DrawFormAction", "Изображение графа", "Изображение графа",
                                "Изображение графа", ":/graf.png");
    TimeDiagramAction =
        MakeAction(this, "TimeDiagramAction", "Временная диаграмма", "Временная диаграмма выполнения",
                   "Временная диаграмма выполнения", ":/timediagram.png");
    DiagAction = MakeAction(this, "DiagAction", "Общая диаграмма", "Общая диаграмма",
                            "Определение минимального времени", ":/diag.png");
    FindAction =
        MakeAction(this, "FindAction", "Выбор оптимальных параметров", "Выбор оптимальных параметров",
                   "Опрделение минимального количества процессоров", ":/find.png");
    connect(DrawFormAction, &QAction::triggered, this, &TMainForm::DrawFormActionExecute);
    connect(TimeDiagramAction, &QAction::triggered, this, &TMainForm::TimeDiagramActionExecute);
    connect(DiagAction, &QAction::triggered, this, &TMainForm::DiagActionExecute);
    connect(FindAction, &QAction::triggered, this, &TMainForm::FindActionExecute);

    QMenu* graf = menuBar()->addMenu("Граф");
    graf->setObjectName("N_Graf");
    graf->menuAction()->setToolTip("Результаты моделирования");
    graf->menuAction()->setStatusTip("Результаты моделирования");
    graf->addAction(DrawFormAction);
    graf->addAction(TimeDiagramAction);
    graf->addSeparator();
    QAction* exit = graf->addAction("Выход");
    exit->setObjectName("N_Exit");
    connect(exit, &QAction::triggered, this, &TMainForm::N_ExitClick);
    QMenu* optim = menuBar()->addMenu("Оптимизация");
    optim->setObjectName("N_Optim");
    optim->addAction(DiagAction);
    optim->addAction(FindAction);

    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    // The context menu of a main window's tool bar offers to hide it. Blocking that menu and
    // disabling the toggle action keep the bar in place, as nothing here would bring it back.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setEnabled(false);
    bar->addAction(DrawFormAction);
    bar->addAction(TimeDiagramAction);
    bar->addSeparator();
    bar->addAction(DiagAction);
    bar->addAction(FindAction);
    // The buttons show icons only, so a screen reader needs the name from the tool tip.
    for (QAction* action : {DrawFormAction, TimeDiagramAction, DiagAction, FindAction})
        bar->widgetForAction(action)->setAccessibleName(action->toolTip());
    addToolBar(Qt::TopToolBarArea, bar);
}

void TMainForm::BuildParameters(QWidget* Client) {
    QWidget* inner = nullptr;
    QGridLayout* grid = AddGroup(Client, "Параметры МВС", "GroupBox1", inner);

    // The clip and the still picture share one framed square.
    auto* square = new QFrame(inner);
    square->setObjectName("PictureFrame");
    square->setFrameShape(QFrame::Box);
    square->setFrameShadow(QFrame::Sunken);
    square->setFixedSize(PictureSide + 4, PictureSide + 4);
    auto* squareLayout = new QGridLayout(square);
    squareLayout->setContentsMargins(2, 2, 2, 2);
    // Frames are drawn into a label: a video widget needs a native surface that not every display gives.
    auto* frames = new QLabel(square);
    frames->setScaledContents(true);
    // FormShow connects the player to this sink, and each decoded frame arrives in the lambda
    // below. Passing frames as the context object ends the connection when the label is destroyed.
    Video = new QVideoSink(this);
    connect(Video, &QVideoSink::videoFrameChanged, frames, [frames](const QVideoFrame& frame) {
        const QImage image = frame.toImage();
        // A frame that cannot be converted is skipped and the previous one stays visible.
        if (!image.isNull())
            frames->setPixmap(QPixmap::fromImage(image));
    });
    Animate1 = frames;
    Animate1->setObjectName("Animate1");
    Animate1->setAccessibleName("Процессоры на шинах");
    Image1 = new QLabel(square);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(":/processors.png"));
    Image1->setScaledContents(true);
    Image1->setAccessibleName("Процессоры на шинах");
    // Both labels occupy the same cell, so only one may be visible at a time. FormShow and
    // ShowStillPicture swap them; the still picture is the one shown at first.
    squareLayout->addWidget(Animate1, 0, 0);
    squareLayout->addWidget(Image1, 0, 0);
    Animate1->hide();
    grid->addWidget(square, 0, 0);

    auto* panel = new QFrame(inner);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* counts = new QGridLayout(panel);
    auto* cpuLabel = new QLabel("Количество процессоров", panel);
    auto* busLabel = new QLabel("Количество шин", panel);
    CPUSpinEdit = new QSpinBox(panel);
    CPUSpinEdit->setObjectName("CPUSpinEdit");
    CPUSpinEdit->setToolTip("Количество процессоров");
    CPUSpinEdit->setRange(1, MaxCPUCount);
    CPUSpinEdit->setValue(1);
    BusSpinEdit = new QSpinBox(panel);
    BusSpinEdit->setObjectName("BusSpinEdit");
    BusSpinEdit->setToolTip("Количество шин");
    BusSpinEdit->setRange(1, DesignedBusMaximum);
    BusSpinEdit->setValue(1);
    cpuLabel->setBuddy(CPUSpinEdit);
    busLabel->setBuddy(BusSpinEdit);
    CPUSpinEdit->setAccessibleName(cpuLabel->text());
    BusSpinEdit->setAccessibleName(busLabel->text());
    counts->addWidget(cpuLabel, 0, 0);
    counts->addWidget(CPUSpinEdit, 0, 1);
    counts->addWidget(busLabel, 1, 0);
    counts->addWidget(BusSpinEdit, 1, 1);
    grid->addWidget(panel, 0, 1);
    // Connected after the starting values are set, so neither slot runs during construction.
    // FormActivate brings the bus limit into line later.
    connect(CPUSpinEdit, &QSpinBox::valueChanged, this, &TMainForm::CPUSpinEditChange);
    connect(BusSpinEdit, &QSpinBox::valueChanged, this, &TMainForm::BusSpinEditChange);

    auto* strategyLabel = new QLabel("Стратегия выбора узлов", inner);
    StrategyComboBox = new QComboBox(inner);
    StrategyComboBox->setObjectName("StrategyComboBox");
    // The user may type a text as well as pick one. NoInsert keeps typed text out of the list, and
    // StrategyComboBoxChange decides whether it names a strategy.
    StrategyComboBox->setEditable(true);
    StrategyComboBox->setInsertPolicy(QComboBox::NoInsert);
    StrategyComboBox->setMaxVisibleItems(4);
    for (const char* text : StrategyComboTexts)
        StrategyComboBox->addItem(QString::fromUtf8(text));
    StrategyComboBox->setCurrentIndex(0);
    StrategyComboBox->setToolTip("Стратегия назначения узлов во время выполнения");
    strategyLabel->setBuddy(StrategyComboBox);
    StrategyComboBox->setAccessibleName(strategyLabel->text());
    StrategyComboBox->lineEdit()->setAccessibleName(strategyLabel->text());
    grid->addWidget(strategyLabel, 1, 0, 1, 2);
    grid->addWidget(StrategyComboBox, 2, 0, 1, 2);
    // currentTextChanged also fires while the user types, so the slot sees unfinished texts too.
    connect(StrategyComboBox, &QComboBox::currentTextChanged, this, &TMainForm::StrategyComboBoxChange);
}

void TMainForm::BuildTasks(QWidget* Client) {
    QWidget* inner = nullptr;
    QGridLayout* grid = AddGroup(Client, "Загруженные задачи", "GroupBox2", inner);

    Label4 = new QLabel("Режим работы :", inner);
    Label5 = new QLabel("Количество задач :", inner);
    Label6 = new QLabel("Задачи :", inner);
    WorkingModeLabel = MakeValueLabel("WorkingModeLabel", "Режим работы");
    CountLabel = MakeValueLabel("CountLabel", "Количество задач");
    TasksLabel = MakeValueLabel("TasksLabel", "Задачи");
    // Up to 98 characters: wrapped in a box of fixed size so the window keeps its size.
    TasksLabel->setWordWrap(true);
    TasksLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four lines plus 2 pixels: a line spacing of 16 gives a height of 66.
    TasksLabel->setFixedSize(260, TasksLabel->fontMetrics().lineSpacing() * 4 + 2);
    // Counts grid rows and also numbers the captions: 4 + 0 to 4 + 2 give Label4 to Label6. After
    // the loop it is 3, the row of the check box and the open button.
    int row = 0;
    for (auto [caption, value] : {std::pair{Label4, WorkingModeLabel}, std::pair{Label5, CountLabel},
                                  std::pair{Label6, TasksLabel}}) {
        caption->setObjectName(QString("Label%1").arg(4 + row));
        caption->setEnabled(false);
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    CheckBox1 = new QCheckBox("Приоритеты", inner);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setToolTip("Выбор приоритетов");
    CheckBox1->setEnabled(false);
    OpenBitBtn = new QPushButton(QIcon(":/open.png"), "Открыть задачи", inner);
    OpenBitBtn->setObjectName("OpenBitBtn");
    OpenBitBtn->setToolTip("Начните работу с нажатия этой кнопки");
    OpenBitBtn->setIconSize(QSize(20, 20));
    OpenBitBtn->setDefault(false);
    connect(OpenBitBtn, &QPushButton::clicked, this, &TMainForm::OpenBitBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(OpenBitBtn);
    grid->addLayout(buttons, row, 0, 1, 2);
}

// Converts every chosen path, even beyond MaxTasks. The number of tasks to use travels separately
// as FLoadedTaskCount, so callers must pass both.
std::vector<std::string> TMainForm::TaskFiles() const {
    std::vector<std::string> files;
    files.reserve(FTaskList.size());
    for (const QString& path : FTaskList)
        files.push_back(path.toStdString());
    return files;
}

QString TMainForm::TasksText() const {
    return TasksLabel->text();
}

QString TMainForm::WorkingModeText() const {
    return WorkingModeLabel->text();
}

QString TMainForm::StrategyText() const {
    return StrategyComboBox->currentText();
}

int TMainForm::CPUCount() const {
    return CPUSpinEdit->value();
}

// Can be 0, but only with a single processor; see CPUSpinEditChange.
int TMainForm::BusCount() const {
    return BusSpinEdit->value();
}

bool TMainForm::PrioritiesChecked() const {
    return CheckBox1->isChecked();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again, for example after being minimised.
    // The flag keeps start-up to one pass, so no second player is created and the strategy is not
    // read again.
    if (FShown)
        return;
    FShown = true;
    FormShow();
    FormActivate();
}

// Starts the clip if there is one and it can be played. Each failure, whether found here or
// reported later by the player, ends in ShowStillPicture.
void TMainForm::FormShow() {
    const QString clip = ClipPath();
    if (clip.isEmpty()) {
        ShowStillPicture();
        return;
    }
    Player = new QMediaPlayer(this);
    if (!Player->isAvailable()) {
        ShowStillPicture();
        return;
    }
    connect(Player, &QMediaPlayer::errorOccurred, this, &TMainForm::ShowStillPicture);
    // A clip that cannot be decoded may show up as a status change, so it is watched in addition
    // to errorOccurred.
    connect(Player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            ShowStillPicture();
    });
    Image1->hide();
    Animate1->show();
    Player->setVideoOutput(Video);
    Player->setLoops(QMediaPlayer::Infinite);
    Player->setSource(QUrl::fromLocalFile(clip));
    Player->play();
}

// Also called before a player exists, when no clip was found, hence the null check.
void TMainForm::ShowStillPicture() {
    if (Player)
        Player->stop();
    Animate1->hide();
    Image1->show();
}

void TMainForm::FormActivate() {
    // Replaces the design-time limit: with the initial single processor the maximum drops from 10
    // to 1.
    BusSpinEdit->setMaximum(CPUSpinEdit->value());
    // The combo box got its first entry before its signal was connected, so the strategy has to be
    // read once by hand.
    StrategyComboBoxChange(StrategyComboBox->currentText());
}

// Keeps the bus count between 1 and the processor count; a single processor may also have 0 buses.
// Going from 5 processors and 4 buses to 1 processor gives the range 0 to 1 and 1 bus. Going from
// 1 processor and 0 buses to 3 raises the buses to 1.
void TMainForm::CPUSpinEditChange(int Value) {
    BusSpinEdit->setMinimum(Value == 1 ? 0 : 1);
    // Lowering the maximum also brings a larger bus count down to it.
    BusSpinEdit->setMaximum(Value);
}

// Nothing to store: BusCount() reads the spin box when a run needs the value.
void TMainForm::BusSpinEditChange(int) {}

void TMainForm::StrategyComboBoxChange(const QString& Text) {
    // A negative result means the text names no strategy. FSelectedStrategy then keeps its last
    // value, so half-typed text does not disturb it.
    const int strategy = ::StrategyFromText(Text.toStdString());
    if (strategy >= 0)
        FSelectedStrategy = static_cast<uint8_t>(strategy);
}

// Returns the chosen paths, or an empty list on cancel, which OpenBitBtnClick takes as having no
// tasks. ChooseTaskFiles, when set, replaces the dialog and leaves the remembered folder alone.
QStringList TMainForm::ShowOpenDialog() {
    if (ChooseTaskFiles)
        return ChooseTaskFiles();
    QFileDialog dialog(this, "Открыть", FOpenDialogFolder, "Файлы задач (*.dat)");
    dialog.setObjectName("OpenDialog");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.selectFile("F1.dat");
    dialog.setSizeGripEnabled(true);
    dialog.resize(OpenDialogSize);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    // The folder is remembered only after an accepted choice; browsing and then cancelling does
    // not move the next start.
    if (!files.isEmpty())
        FOpenDialogFolder = dialog.directory().absolutePath();
    return files;
}

// Clears the task display and the commands that need tasks. The model button and FLoadedTaskCount
// are left to the caller.
void TMainForm::ResetTasks() {
    for (QAction* action : {DrawFormAction, DiagAction, FindAction})
        action->setEnabled(false);
    for (QLabel* caption : {Label4, Label5, Label6})
        caption->setEnabled(false);
    WorkingModeLabel->clear();
    CountLabel->clear();
    TasksLabel->clear();
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
}

// The new choice replaces the old list completely. Cancelling the dialog therefore unloads the
// tasks that were open before.
void TMainForm::OpenBitBtnClick() {
    OpenBitBtn->setToolTip("Открытие задач");
    FTaskList = ShowOpenDialog();
    const qsizetype n = FTaskList.size();
    if (n == 0) {
        ResetTasks();
        FLoadedTaskCount = 0;
        ModelButton->setEnabled(false);
        return;
    }
    // Priorities only matter between tasks, so a single task clears and disables the check box.
    // Going from one set of several tasks to another keeps the tick.
    if (n < 2) {
        WorkingModeLabel->setText(SingleTaskMode);
        CheckBox1->setEnabled(false);
        CheckBox1->setChecked(false);
    } else {
        WorkingModeLabel->setText(MultiTaskMode);
        CheckBox1->setEnabled(true);
    }
    // The limit is applied before the narrowing cast; 300 files cast directly to uint8_t would
    // become 44. FTaskList itself keeps all the paths.
    FLoadedTaskCount = static_cast<uint8_t>(std::min<qsizetype>(n, MaxTasks));
    CountLabel->setText(QString::number(FLoadedTaskCount));
    QString text;
    for (int p = 0; p < FLoadedTaskCount; ++p)
        text += TaskSeparator + QString::fromStdString(ExtractTaskName(FTaskList[p].toStdString()));
    // For tasks F1 and F2 the joined text is " ,  F1 ,  F2"; dropping two characters leaves "  F1
    // ,  F2". A long list is cut at the limit, even in the middle of a name.
    TasksLabel->setText(text.left(TaskTextCut).mid(TaskTextSkip));
    for (QAction* action : {DrawFormAction, DiagAction, FindAction})
        action->setEnabled(true);
    for (QLabel* caption : {Label4, Label5, Label6})
        caption->setEnabled(true);
    ModelButton->setEnabled(true);
}

// Collects the settings for the confirmation dialog, drops the previous system and runs the model
// only if the dialog is accepted.
void TMainForm::ModelButtonClick() {
    QApplication::beep();
    TOKModelDlg::TRunSettings settings;
    settings.CPUCount = CPUCount();
    settings.BusCount = BusCount();
    settings.StrategyText = StrategyText();
    settings.TasksText = TasksText();
    settings.WorkingModeText = WorkingModeText();
    settings.PrioritiesChecked = PrioritiesChecked();
    settings.TaskCount = FLoadedTaskCount;
    settings.TaskFiles = FTaskList;
    FOKModelDlg->Prepare(settings, frameGeometry());
    try {
        CurrentSystem.reset();
    } catch (...) {
        // The old system is gone either way.
    }
    if (FOKModelDlg->exec() != QDialog::Accepted) {
        // The previous system was released above, so after a refusal no run stands behind the time
        // diagram and its command is disabled.
        TimeDiagramAction->setEnabled(false);
        return;
    }
    RunModel();
}

// Expects ModelButtonClick to have released the old system and the dialog to have been accepted.
// The configuration is published first, the results only after both passes have succeeded.
void TMainForm::RunModel() {
    // Every row, bar and legend entry of a task carries the name of the task its slot holds.
    const QStringList slotNames = SlotTaskNames(FTaskList, FLoadedTaskCount, TaskPriorities);
    FTimeDiagramForm->PublishConfiguration(CPUCount(), BusCount(), TasksText(), slotNames);
    TimeDiagramAction->setEnabled(true);
    try {
        CurrentSystem = std::make_unique<TDecisionSystem>(static_cast<uint8_t>(CPUCount()),
                                                          static_cast<uint8_t>(BusCount()), FLoadedTaskCount,
                                                          FSelectedStrategy, TaskFiles(), TaskPriorities);
        // The passes run in this order, and the results are read only after the second.
        CurrentSystem->PreliminaryPass();
        CurrentSystem->MainPass();
        FTimeDiagramForm->PublishResults(*CurrentSystem, slotNames);
        // Blocks until the window is closed. CurrentSystem stays alive afterwards, until the next
        // press of the model button.
        FTimeDiagramForm->exec();
    } catch (...) {
        // A failed system is never shown.
        CurrentSystem.reset();
        // Shown after the half-built system is released; the diagram command, enabled before the
        // attempt, is then disabled again.
        QMessageBox::critical(this, Caption, RunErrorText, QMessageBox::Ok);
        TimeDiagramAction->setEnabled(false);
    }
}

void TMainForm::DrawFormActionExecute() {
    // Handed over on every call because the tasks may have changed since the dialog was last open.
    // The list can be longer than the count.
    FDrawForm->SetTaskFiles(FTaskList, FLoadedTaskCount);
    FDrawForm->exec();
}

// Shows again what the last RunModel published, without a new calculation.
void TMainForm::TimeDiagramActionExecute() {
    FTimeDiagramForm->exec();
}

// Hands the loaded tasks and the strategy to the diagram dialog, and puts the waiting window on
// the screen before running it.
void TMainForm::DiagActionExecute() {
    // TaskPriorities is shared with RunModel, so values set for an earlier run are reset before
    // the new calculation.
    ResetTaskPriorities();
    FDiagForm->SetTaskSet(TaskFiles(), FLoadedTaskCount);
    FDiagForm->SetStrategy(FSelectedStrategy);
    FDiagForm->SetTaskText(TasksLabel->text());
    FDiagForm->SetStrategyText(StrategyComboBox->currentText());
    // The waiting window is created on first use and found again by its object name, so TFlashForm
    // must keep the name "FlashForm".
    auto* flash = findChild<TFlashForm*>("FlashForm", Qt::FindDirectChildrenOnly);
    if (!flash)
        flash = new TFlashForm(this);
    FDiagForm->SetFlashForm(flash);
    // The sweep paints nothing, so the waiting window must be on the screen before it starts.
    flash->setGeometry(FDiagForm->frameGeometry());
    flash->show();
    flash->raise();
    flash->repaint();
    // Lets the window system events through that the new window needs in order to appear. User
    // input is held back, so a click cannot start another command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FDiagForm->exec();
    // Only hidden, not deleted, so the next call can reuse it.
    flash->hide();
}

// Resets the priorities like DiagActionExecute, but hands over no strategy and shows no waiting
// window.
void TMainForm::FindActionExecute() {
    ResetTaskPriorities();
    FOptimForm->SetTaskText(TasksLabel->text());
    FOptimForm->SetTaskSet(TaskFiles(), FLoadedTaskCount);
    FOptimForm->exec();
}

void TMainForm::N_ExitClick() {
    // Takes the same route as the close button of the title bar, including any close event
    // handling.
    close();
}
