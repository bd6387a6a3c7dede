// The optimal configuration window: the required time, the criterion, the search and its result.
#include "OptimalSearchWindow.h"
#include "HelpWindow.h"
#include "Translation.h"

#include "BackgroundRun.h"
#include "ElidedLabel.h"
#include "Errors.h"
#include "RunConfiguration.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "WaitingWindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>

using namespace mvs;

namespace {

const char* const Caption = QT_TRANSLATE_NOOP("OptimalSearchWindow", "Определение оптимальной конфигурации");
const char* const NotFoundText = QT_TRANSLATE_NOOP(
    "OptimalSearchWindow", " Данный набор задач не может быть\n\rрешен за указанное время ");

constexpr int CriterionCount = 3;
// The criterion items are CriterionName's, in the order of their numbers.
constexpr int StartCriterion = CriterionMinCPUs;

constexpr int InitialLeft = 328;
constexpr int InitialTop = 178;
constexpr int ClientWidth = 432;
constexpr int ClientHeight = 405;
constexpr int TasksHeight = 57;
constexpr int TimeHeight = 80;
constexpr int CriterionHeight = 64;
constexpr int ButtonsHeight = 41;
constexpr int ResultHeight = ClientHeight - TasksHeight - TimeHeight - CriterionHeight - ButtonsHeight;
constexpr int ProgressHeight = 23;
constexpr int GroupTitleHeight = 16;
constexpr int Gap = 6;

constexpr int RequiredTimeMin = 1;
constexpr int RequiredTimeStart = 100;

QFont ItalicFont(const QWidget* w) {
    QFont font = w->font();
    font.setItalic(true);
    return font;
}

QGroupBox* MakeGroup(const char* name, const QString& title, int top, int height, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(0, top, ClientWidth, height);
    return group;
}

} // namespace

int CriterionFromText(const QString& Text) {
    for (int c = 0; c < CriterionCount; ++c)
        if (Text == ModelText(CriterionName(c)))
            return c;
    return -1;
}

OptimalSearchWindow::OptimalSearchWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("searchWindow");
    InstallHelp(this, "window-search");
    setWindowTitle(tr(Caption));
    setGeometry(InitialLeft, InitialTop, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    int top = BuildInputs();
    BuildResultGroup(top);
    top += ResultHeight;

    searchButton = new QPushButton(tr("Найти оптимальную конфигурацию"), this);
    searchButton->setObjectName("searchButton");
    searchButton->setGeometry(16, top + 8, 281, 25);
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this, &OptimalSearchWindow::search);
    closeButton = new QPushButton(tr("Закрыть"), this);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(ClientWidth - 16 - 89, top + 8, 89, 25);
    // Closing during a search stops it: the window goes at once, what the search still sends is dropped.
    connect(closeButton, &QPushButton::clicked, this, &OptimalSearchWindow::reject);
    FBackground = new BackgroundRun(this);
    connect(FBackground, &BackgroundRun::progressed, progressBar, &QProgressBar::setValue);

    ResetResult();
    progressBar->hide();
    waitingPicture->hide();
}

// The task set, the required time and the criterion, one group under the other; the height they take.
int OptimalSearchWindow::BuildInputs() {
    int top = 0;
    auto* tasks = MakeGroup("taskSetGroup", tr("Набор задач"), top, TasksHeight, this);
    taskSetLabel = MakeValueLabel<ElidedLabel>("taskSetLabel", tr("Набор задач"), tasks);
    taskSetLabel->setGeometry(16, 24, ClientWidth - 32, taskSetLabel->sizeHint().height());
    top += TasksHeight;

    auto* time = MakeGroup("requiredTimeGroup", tr("Требуемое время"), top, TimeHeight, this);
    requiredTimeSpinBox = new QSpinBox(time);
    requiredTimeSpinBox->setObjectName("requiredTimeSpinBox");
    requiredTimeSpinBox->setRange(RequiredTimeMin, SearchMaxRequiredTime);
    requiredTimeSpinBox->setValue(RequiredTimeStart);
    requiredTimeSpinBox->setGeometry(16, 32, 121, requiredTimeSpinBox->sizeHint().height());
    auto* memo = new QLabel(
        tr("Время (в машинных тактах), за \nкоторое необходимо решить \nданный набор задач"), time);
    memo->setObjectName("requiredTimeText");
    memo->setFont(ItalicFont(memo));
    memo->setGeometry(152, GroupTitleHeight + 2, ClientWidth - 152 - 8, TimeHeight - GroupTitleHeight - 6);
    memo->setBuddy(requiredTimeSpinBox);
    requiredTimeSpinBox->setToolTip(tr("Требуемое время решения в машинных тактах"));
    requiredTimeSpinBox->setAccessibleName(tr("Требуемое время"));
    top += TimeHeight;

    auto* criterion = MakeGroup("criterionGroup", tr("Критерий оптимальности"), top, CriterionHeight, this);
    criterionComboBox = new QComboBox(criterion);
    criterionComboBox->setObjectName("criterionComboBox");
    criterionComboBox->setEditable(true);
    criterionComboBox->setInsertPolicy(QComboBox::NoInsert);
    // Each item carries its criterion number.
    for (int c = 0; c < CriterionCount; ++c)
        criterionComboBox->addItem(ModelText(CriterionName(c)), c);
    criterionComboBox->setCurrentIndex(StartCriterion);
    FCriterion = StartCriterion;
    criterionComboBox->setGeometry(12, 28, 409, criterionComboBox->sizeHint().height());
    criterionComboBox->setToolTip(tr("Критерий оптимальности"));
    criterionComboBox->setAccessibleName(tr("Критерий оптимальности"));
    connect(criterionComboBox, &QComboBox::currentIndexChanged, this, &OptimalSearchWindow::criterionChosen);
    // What the user types, and the item text the box completes it to as they type.
    connect(criterionComboBox->lineEdit(), &QLineEdit::textEdited, this,
            &OptimalSearchWindow::criterionTyped);
    connect(criterionComboBox->completer(), qOverload<const QString&>(&QCompleter::highlighted), this,
            &OptimalSearchWindow::criterionTyped);
    top += CriterionHeight;
    return top;
}

// The found configuration's five values, and the waiting picture and progress bar in their place.
void OptimalSearchWindow::BuildResultGroup(int Top) {
    resultGroup = MakeGroup("resultGroup", tr("Оптимальная конфигурация"), Top, ResultHeight, this);
    struct TResultRow {
        const char* CaptionName;
        QString CaptionText;
        QPoint CaptionAt;
        const char* ValueName;
        QPoint ValueAt;
        QLabel** Value;
    };
    const TResultRow rows[5] = {
        {"cpusCaption", tr("Процессоров :"), {16, 32}, "cpusLabel", {120, 32}, &cpusLabel},
        {"busesCaption", tr("Шин :"), {16, 56}, "busesLabel", {120, 56}, &busesLabel},
        {"strategyCaption",
         tr("Стратегия назначения :"),
         {16, 80},
         "strategyLabel",
         {16, 104},
         &strategyLabel},
        {"timeCaption", tr("Общее время решения :"), {176, 32}, "timeLabel", {360, 32}, &timeLabel},
        {"loadCaption",
         tr("Средний коэффициент загрузки процессоров :"),
         {16, 128},
         "loadLabel",
         {352, 128},
         &loadLabel},
    };
    for (int k = 0; k < 5; ++k) {
        const TResultRow& row = rows[k];
        auto* caption = new QLabel(row.CaptionText, resultGroup);
        caption->setObjectName(row.CaptionName);
        caption->move(row.CaptionAt);
        caption->adjustSize();
        QLabel* value =
            MakeValueLabel(row.ValueName, QString(row.CaptionText).remove(QStringLiteral(" :")), resultGroup);
        QPoint at = row.ValueAt;
        // A value on the caption's line starts after it, even where the caption runs wider here.
        if (at.y() == row.CaptionAt.y())
            at.setX(std::max(at.x(), caption->geometry().right() + Gap));
        value->move(at);
        value->resize(ClientWidth - at.x() - 8, caption->height());
        caption->setBuddy(value);
        resultCaptions[k] = caption;
        *row.Value = value;
    }
    const int inner = ClientWidth - 2 * 2;
    progressBar = new QProgressBar(resultGroup);
    progressBar->setObjectName("progressBar");
    progressBar->setGeometry(2, ResultHeight - ProgressHeight - 2, inner, ProgressHeight);
    progressBar->setAccessibleName(tr("Ход поиска"));
    waitingPicture = new WaitingPicture(resultGroup);
    waitingPicture->setGeometry(2, GroupTitleHeight, inner,
                                ResultHeight - GroupTitleHeight - ProgressHeight - 2);
    waitingPicture->setAccessibleName(tr("Подождите, идёт поиск"));
}

// The service stops its search and waits for it.
OptimalSearchWindow::~OptimalSearchWindow() = default;

void OptimalSearchWindow::SetTaskSet(const TTaskSet& Listed) {
    FListedTasks = Listed;
    // Eight tasks do not fit: the middle gives way, the whole list is in the tool tip.
    const QString text = ShownTaskList(Listed);
    SetValueText(taskSetLabel, text);
    taskSetLabel->setToolTip(text);
}

bool OptimalSearchWindow::Searching() const {
    return FBackground->Running();
}

void OptimalSearchWindow::WaitForWorkers() {
    FBackground->WaitForDone();
}

void OptimalSearchWindow::ResetResult() {
    for (QLabel* caption : resultCaptions)
        caption->setEnabled(false);
    for (QLabel* value : {cpusLabel, busesLabel, timeLabel, strategyLabel, loadLabel})
        value->hide();
}

void OptimalSearchWindow::ResetShowing() {
    ResetResult();
    const auto taskCount = static_cast<uint8_t>(FListedTasks.Count());
    FMaxCPUCount = SearchMaxCPUCount(taskCount);
    progressBar->setRange(0, SearchStepCount(taskCount));
    // "Закрыть" clicked last time kept the focus, and the focus would make it the default button again:
    // every showing starts on "Найти", so Enter searches.
    searchButton->setDefault(true);
    searchButton->setFocus(Qt::OtherFocusReason);
}

void OptimalSearchWindow::criterionChosen(int Index) {
    if (Index >= 0)
        FCriterion = static_cast<uint8_t>(criterionComboBox->itemData(Index).toInt());
}

void OptimalSearchWindow::criterionTyped(const QString& Text) {
    // Only the whole text of an item chooses it; any other text keeps the criterion.
    const int criterion = CriterionFromText(Text);
    if (criterion >= 0)
        FCriterion = static_cast<uint8_t>(criterion);
}

void OptimalSearchWindow::SetSearching(bool Searching) {
    if (Searching)
        FFocusBefore = focusWidget();
    // While a search runs Enter does nothing: no button is the default, "Найти" is disabled, and
    // "Закрыть", which takes the focus from it, does not become the default by taking it. Set before the
    // focus moves.
    closeButton->setAutoDefault(!Searching);
    searchButton->setDefault(!Searching);
    searchButton->setEnabled(!Searching);
    criterionComboBox->setEnabled(!Searching);
    requiredTimeSpinBox->setEnabled(!Searching);
    waitingPicture->setVisible(Searching);
    progressBar->setVisible(Searching);
    if (Searching)
        return;
    QWidget* back = FFocusBefore && FFocusBefore->isEnabled() ? FFocusBefore.data() : searchButton;
    if (isVisible())
        back->setFocus(Qt::OtherFocusReason);
}

void OptimalSearchWindow::search() {
    if (Searching())
        return;
    requiredTimeSpinBox->interpretText();
    const auto requiredTime = static_cast<uint16_t>(requiredTimeSpinBox->value());
    const uint8_t criterion = FCriterion;
    const TTaskSet listed = FListedTasks;
    // Shown before the work takes the cores.
    progressBar->setValue(0);
    SetSearching(true);
    FBackground->Start<TSearchResult>(
        [listed, requiredTime, criterion](TSearchResult& Result, const BackgroundRun::TJob& Job) {
            // Read again now: a file changed or gone since it was opened gives its message here.
            const TTaskSet tasks = ReloadTaskSet(listed);
            Result = RunOptimalSearch(
                tasks, requiredTime, criterion,
                [&Job](const TSearchProgress& Progress) {
                    Job.Progress(Progress.StepsDone);
                    return true;
                },
                Job.Parallel());
        },
        [this](const TSearchResult& Result, const QString& Failure) { searchEnded(Result, Failure); });
}

void OptimalSearchWindow::searchEnded(const TSearchResult& Result, const QString& Failure) {
    SetSearching(false);
    if (!Failure.isEmpty()) {
        // The result area keeps what the last finished search showed.
        QMessageBox::critical(this, ProgramTitleText(), Failure, QMessageBox::Ok);
    } else {
        progressBar->setValue(progressBar->maximum());
        if (Result.Found) {
            ShowResult(Result);
        } else {
            ResetResult();
            QMessageBox::information(this, ProgramTitleText(), tr(NotFoundText), QMessageBox::Ok);
        }
    }
    emit searchFinished();
}

void OptimalSearchWindow::StopSearch() {
    if (!Searching())
        return;
    FBackground->Stop();
    SetSearching(false);
}

void OptimalSearchWindow::ShowResult(const TSearchResult& Result) {
    for (QLabel* caption : resultCaptions)
        caption->setEnabled(true);
    SetValueText(cpusLabel, QString::number(Result.BestCPUCount));
    SetValueText(busesLabel, QString::number(Result.BestBusCount));
    SetValueText(timeLabel, QString::number(Result.BestTime) + ModelText(TimeUnit));
    SetValueText(loadLabel,
                 QString::fromStdString(FormatLoadPlain(Result.BestLoad)) + ModelText(PercentUnit));
    SetValueText(strategyLabel, ModelText(StrategyName(Result.BestStrategy)));
    for (QLabel* value : {cpusLabel, busesLabel, timeLabel, strategyLabel, loadLabel})
        value->show();
}

void OptimalSearchWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ResetShowing();
}

void OptimalSearchWindow::hideEvent(QHideEvent* event) {
    // Closed, by "Закрыть", Escape or the title bar: a running search stops. A minimised window keeps
    // searching.
    if (!event->spontaneous())
        StopSearch();
    QDialog::hideEvent(event);
}
