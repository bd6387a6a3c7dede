// The practice window: the session's choices replayed on a chosen run at every step, the decision asked shown
// as a table of candidates, the answers in the decision log's words and the diagram of the run so far.
#include "PracticeWindow.h"

#include "BackgroundRun.h"
#include "Errors.h"
#include "Grading.h"
#include "HelpWindow.h"
#include "PaintBox.h"
#include "RunLog.h"
#include "RunLogText.h"
#include "RunTables.h"
#include "TableModel.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "TimeDiagramPainter.h"
#include "Translation.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace mvs;

namespace {

constexpr QSize WindowSize(940, 760);
// Both the width set in ResizeDiagram and the options used in paintDiagram take this scale. They
// must agree, or the painted lines would not fit the box.
constexpr int DiagramScale = DiagramNumberScale;
// The decision's part of the window as it opens; the diagram below it takes the rest.
constexpr int DecisionHeight = 370;
// The diagram's view keeps room for its first row, which lies in the second 60 pixels of the diagram.
constexpr int DiagramViewRows = 2;

// Enter on the candidates takes the current one; the key goes no further, so that it presses no button.
class TEnterTakes : public QObject {
  public:
    TEnterTakes(QObject* Parent, std::function<void()> Take) : QObject(Parent), Take(std::move(Take)) {}

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            // Qt reports the main key as Return and the one on the number pad as Enter, so both
            // are tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Take();
                // True ends the event here; neither the table nor the dialog sees the key after
                // the candidate has been taken.
                return true;
            }
        }
        // Other keys, such as the arrows that move the current row, go on to the table.
        return QObject::eventFilter(Watched, Event);
    }

  private:
    std::function<void()> Take;
};

// Makes a table for reading only, without a parent; the layout it is added to gives it one. A
// whole row is selected at a time, since a row stands for one candidate.
QTableView* MakeTable(const char* Name, TableModel* Model, const QString& Spoken) {
    auto* table = new QTableView;
    table->setObjectName(QString::fromLatin1(Name));
    table->setModel(Model);
    table->setAccessibleName(Spoken);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // The row height follows the table's font with 6 pixels to spare, so larger text is not cut.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// A cell spoken with its column's caption: "Время: 5".
TableModel::Cell SpokenCell(const QString& Caption, const QString& Text) {
    TableModel::Cell cell;
    cell.Text = Text;
    cell.Spoken = Caption + QStringLiteral(": ") + Text;
    return cell;
}

QPushButton* MakeButton(const char* Name, const QString& Text) {
    auto* button = new QPushButton(Text);
    button->setObjectName(QString::fromLatin1(Name));
    // Enter belongs to the candidates' table: no button of the window is pressed by it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

QIcon PracticeIcon() {
    QPixmap picture(24, 24);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn over it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Two time lines with their boxes, and the tick of a checked answer over them.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(2, 9.5), QPointF(22, 9.5));
    p.drawLine(QPointF(2, 19.5), QPointF(22, 19.5));
    p.setBrush(TaskColour(1));
    p.drawRect(QRectF(3, 4, 8, 5));
    p.setBrush(TaskColour(2));
    p.drawRect(QRectF(7, 14, 10, 5));
    QPainterPath tick;
    tick.moveTo(12, 6);
    tick.lineTo(15.5, 10);
    tick.lineTo(22, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 140, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return QIcon(picture);
}

// Builds all the parts first, connects them next and calls restart last. restart writes to the
// labels, both tables and the diagram, so none of them may be missing when the first signal can
// arrive. Until SetTaskSet brings tasks, that first restart makes no run and the window asks for
// tasks to be opened.
PracticeWindow::PracticeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("practiceWindow");
    setWindowTitle(tr("Практикум"));
    setWindowIcon(PracticeIcon());
    resize(WindowSize);
    setSizeGripEnabled(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(BuildTaskGroup());
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("practiceSplitter");
    // Neither part can be dragged down to nothing, so the decision and the diagram both stay
    // reachable.
    splitter->setChildrenCollapsible(false);
    auto* middle = new QWidget(splitter);
    auto* middleRow = new QHBoxLayout(middle);
    middleRow->setContentsMargins(0, 0, 0, 0);
    // The decision and the history share the spare width as 3 to 2.
    middleRow->addWidget(BuildDecisionGroup(), 3);
    auto* historyBox = new QGroupBox(tr("Принятые решения"), middle);
    historyBox->setObjectName("historyGroup");
    auto* historyColumn = new QVBoxLayout(historyBox);
    historyList = new QListWidget(historyBox);
    historyList->setObjectName("historyList");
    historyList->setAccessibleName(tr("Принятые решения"));
    historyList->setWordWrap(true);
    // The sentences are long: each decision on a ground of its own.
    historyList->setAlternatingRowColors(true);
    historyColumn->addWidget(historyList);
    middleRow->addWidget(historyBox, 2);
    splitter->addWidget(middle);
    splitter->addWidget(BuildDiagram());
    // The diagram gets what the decision leaves: at least its first row in view.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Starts with 370 pixels for the decision and 760 - 370 = 390 for the diagram. The splitter
    // fits these to the height it really gets, which is less because of the task group above it.
    splitter->setSizes({DecisionHeight, WindowSize.height() - DecisionHeight});
    column->addWidget(splitter, 1);

    // The two modes toggle it either way: one new session a change.
    connect(scheduleRadioButton, &QRadioButton::toggled, this, &PracticeWindow::restart);
    connect(askSingleCheckBox, &QCheckBox::toggled, this, &PracticeWindow::restart);
    connect(takeButton, &QPushButton::clicked, this, &PracticeWindow::take);
    connect(undoButton, &QPushButton::clicked, this, &PracticeWindow::undo);
    connect(restartButton, &QPushButton::clicked, this, &PracticeWindow::restart);
    connect(candidateTable, &QTableView::doubleClicked, this, &PracticeWindow::take);
    // The filter is installed on the table alone, so Enter takes a candidate only while the table
    // has the focus. The window owns the filter.
    candidateTable->installEventFilter(new TEnterTakes(this, [this] { take(); }));
    InstallHelp(this, "window-practice");
    restart();
}

PracticeWindow::~PracticeWindow() = default;

QGroupBox* PracticeWindow::BuildTaskGroup() {
    auto* group = new QGroupBox(tr("Задание"));
    group->setObjectName("taskGroup");
    auto* grid = new QGridLayout(group);
    // Two radio buttons with the same parent exclude each other. So Mode needs to look at only one
    // of them, and the constructor connects only one.
    predictRadioButton = new QRadioButton(tr("Угадать выбор стратегии"), group);
    predictRadioButton->setObjectName("predictRadioButton");
    predictRadioButton->setToolTip(tr("Укажите узел, который возьмёт процессор по стратегии; при ошибке "
                                      "программа объяснит выбор стратегии"));
    // Checked before any connection is made, so it starts no session yet.
    predictRadioButton->setChecked(true);
    scheduleRadioButton = new QRadioButton(tr("Составить расписание самому"), group);
    scheduleRadioButton->setObjectName("scheduleRadioButton");
    scheduleRadioButton->setToolTip(
        tr("Назначайте процессорам любые готовые узлы; в конце ваше время сравнивается со стратегиями"));
    askSingleCheckBox = new QCheckBox(tr("Спрашивать и тогда, когда готов только один узел"), group);
    askSingleCheckBox->setObjectName("askSingleCheckBox");
    passNoteLabel = new QLabel(tr("Предварительный проход программа выполняет сама по выбранной стратегии; "
                                  "вы принимаете решения только основного прохода."),
                               group);
    passNoteLabel->setObjectName("passNoteLabel");
    passNoteLabel->setWordWrap(true);
    grid->addWidget(predictRadioButton, 0, 0);
    grid->addWidget(scheduleRadioButton, 1, 0);
    grid->addWidget(askSingleCheckBox, 2, 0);
    grid->addWidget(passNoteLabel, 3, 0, 1, 2);

    auto* form = new QFormLayout;
    cpuCountLabel = MakeValueLabel("cpuCountLabel", tr("Процессоров"), group);
    busCountLabel = MakeValueLabel("busCountLabel", tr("Шин"), group);
    strategyLabel = MakeValueLabel("strategyLabel", tr("Стратегия"), group);
    tasksLabel = MakeValueLabel("tasksLabel", tr("Задачи"), group);
    tasksLabel->setWordWrap(true);
    form->addRow(tr("Процессоров:"), cpuCountLabel);
    form->addRow(tr("Шин:"), busCountLabel);
    form->addRow(tr("Стратегия:"), strategyLabel);
    form->addRow(tr("Задачи:"), tasksLabel);
    // The form stands beside the three choices, over rows 0 to 2 of the second column; the note
    // below them runs across both columns.
    grid->addLayout(form, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// Puts the candidates and the results into one column with equal stretch. ShowEnd keeps only one
// of the two tables visible, so the other's place is free for it.
QGroupBox* PracticeWindow::BuildDecisionGroup() {
    auto* group = new QGroupBox(tr("Решение"));
    group->setObjectName("decisionGroup");
    auto* column = new QVBoxLayout(group);
    auto* where = new QHBoxLayout;
    tickLabel = MakeValueLabel("tickLabel", tr("Такт"), group);
    processorLabel = MakeValueLabel("processorLabel", tr("Свободный процессор"), group);
    where->addWidget(new QLabel(tr("Такт:"), group));
    where->addWidget(tickLabel);
    where->addSpacing(20);
    where->addWidget(new QLabel(tr("Свободный процессор:"), group));
    where->addWidget(processorLabel);
    where->addStretch(1);
    column->addLayout(where);
    questionLabel = new QLabel(group);
    questionLabel->setObjectName("questionLabel");
    questionLabel->setWordWrap(true);
    column->addWidget(questionLabel);

    candidateModel = new TableModel(this);
    candidateTable = MakeTable("candidateTable", candidateModel, tr("Готовые узлы"));
    column->addWidget(candidateTable, 1);

    auto* buttons = new QHBoxLayout;
    takeButton = MakeButton("takeButton", tr("Взять"));
    takeButton->setToolTip(tr("Процессор берёт выбранный узел (Enter или двойной щелчок)"));
    undoButton = MakeButton("undoButton", tr("Отменить"));
    undoButton->setShortcut(QKeySequence::Undo);
    undoButton->setToolTip(tr("Отменить последний выбор (Ctrl+Z)"));
    restartButton = MakeButton("restartButton", tr("Начать заново"));
    buttons->addWidget(takeButton);
    buttons->addWidget(undoButton);
    buttons->addStretch(1);
    buttons->addWidget(restartButton);
    column->addLayout(buttons);

    answerLabel = new QLabel(group);
    answerLabel->setObjectName("answerLabel");
    answerLabel->setWordWrap(true);
    answerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(answerLabel);
    auto* figures = new QFormLayout;
    scoreLabel = MakeValueLabel("scoreLabel", tr("Угадано с первого раза"), group);
    totalTimeLabel = MakeValueLabel("totalTimeLabel", tr("Общее время решения"), group);
    scoreCaption = new QLabel(tr("Угадано с первого раза:"), group);
    figures->addRow(scoreCaption, scoreLabel);
    figures->addRow(tr("Общее время решения:"), totalTimeLabel);
    column->addLayout(figures);

    resultModel = new TableModel(this);
    resultTable = MakeTable("resultTable", resultModel, tr("Ваше расписание и стратегии"));
    // The results are only read, so the row selection given by MakeTable is taken back.
    resultTable->setSelectionMode(QAbstractItemView::NoSelection);
    // ShowResults stretches the first column, so the last one must not claim the spare width as
    // MakeTable set it up to do.
    resultTable->horizontalHeader()->setStretchLastSection(false);
    column->addWidget(resultTable, 1);
    return group;
}

QWidget* PracticeWindow::BuildDiagram() {
    diagramScrollArea = new QScrollArea;
    diagramScrollArea->setObjectName("diagramScrollArea");
    diagramScrollArea->setAccessibleName(tr("Временная диаграмма"));
    // ResizeDiagram gives the box its size from the run's length. With a resizable widget the
    // scroll area would change that size itself.
    diagramScrollArea->setWidgetResizable(false);
    diagramScrollArea->setBackgroundRole(QPalette::Dark);
    diagramPaintBox =
        new PaintBox([this](QPainter& Canvas, const QRect& Exposed) { paintDiagram(Canvas, Exposed); });
    diagramPaintBox->setObjectName("diagramPaintBox");
    diagramPaintBox->setAccessibleName(tr("Временная диаграмма"));
    diagramScrollArea->setWidget(diagramPaintBox);
    // Uses the same painting function as the box, so the captions drawn here cannot differ from
    // those of the diagram.
    new CaptionColumn(diagramScrollArea->viewport(), diagramPaintBox,
                      [this](QPainter& Canvas, const QRect& Exposed) { paintDiagram(Canvas, Exposed); });
    // The scroll bar's height and both edges of the frame are added on top, so that they take
    // nothing from the two rows.
    diagramScrollArea->setMinimumHeight(DiagramViewRows * DiagramRowHeight +
                                        diagramScrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                        2 * diagramScrollArea->frameWidth());
    return diagramScrollArea;
}

void PracticeWindow::SetTaskSet(const TTaskSet& Tasks, const TRunConfiguration& Configuration) {
    FConfiguration = Configuration;
    // The files are read again as a run reads them: one changed or gone since it was opened fails here.
    FTasks = TTaskSet{};
    // The failure is kept apart from FFailure, which restart clears. It therefore returns at every
    // restart until another task set is given. FTasks was emptied just before, so a failed reading
    // leaves none of the previous tasks behind.
    FReadFailure = FailureOf([&] { FTasks = ReloadTaskSet(Tasks); });
    SetValueText(cpuCountLabel, QString::number(Configuration.CPUCount));
    SetValueText(busCountLabel, QString::number(Configuration.BusCount));
    SetValueText(strategyLabel, ModelText(StrategyName(Configuration.Strategy)));
    // The list is made from the tasks given, not from those read again, so it names them even when
    // the reading failed.
    SetValueText(tasksLabel, ShownTaskList(Tasks));
    restart();
}

// The mode is read from the button and stored nowhere else. As a change of the button restarts the
// session, the choices and answers kept belong to one mode.
PracticeWindow::TMode PracticeWindow::Mode() const {
    return scheduleRadioButton->isChecked() ? TMode::Schedule : TMode::Predict;
}

// Gives null when there is no run or the last step failed, and the diagram then draws nothing but
// its background. Code that needs the run in spite of a failure, such as TakeSentence, goes to
// FRun directly.
const TDecisionSystem* PracticeWindow::System() const {
    return FRun && FFailure.isEmpty() ? &FRun->System() : nullptr;
}

// Drops everything the session has gathered, makes a new run if there are tasks, and lets Advance
// find the first decision with no choices made. The mode buttons and the check box lead here as
// well as the restart button, so changing either of them discards the answers so far.
void PracticeWindow::restart() {
    FRun.reset();
    FChoices.clear();
    FAnswers.clear();
    FDecision.reset();
    FFinished = false;
    FRight = 0;
    FFailure.clear();
    answerLabel->clear();
    // Three outcomes: a failed reading becomes the session's failure, tasks get a run, and an
    // empty set leaves neither a run nor a failure. ShowDecision tells the last case by exactly
    // that.
    if (!FReadFailure.isEmpty()) {
        FFailure = FReadFailure;
    } else if (FTasks.Count() > 0) {
        TChosenRunOptions options;
        // The option is fixed when the run is made, so a change of the check box needs a new run.
        // TakeSentence counts by the same box and would find the wrong event if the two differed.
        options.AskSingle = askSingleCheckBox->isChecked();
        // TakeSentence takes its words from this log and returns an empty text without it.
        options.KeepRunLog = true;
        // If the run cannot be made, FRun stays null and Advance only shows the failure.
        FFailure = FailureOf([&] {
            FRun = std::make_unique<TChosenRun>(
                static_cast<uint8_t>(FConfiguration.CPUCount), static_cast<uint8_t>(FConfiguration.BusCount),
                FConfiguration.Strategy, FTasks, FConfiguration.Priorities, options);
        });
    }
    const bool predict = Mode() == TMode::Predict;
    // Undo belongs to the user's own schedule and the score to guessing, so each mode hides what
    // the other needs.
    undoButton->setVisible(!predict);
    scoreLabel->setVisible(predict);
    scoreCaption->setVisible(predict);
    Advance();
    // With the focus on the table, Enter can take a candidate at once; the event filter hears no
    // keys elsewhere.
    candidateTable->setFocus();
}

// Gives the run the whole list of choices from its beginning and keeps what comes back: the next
// decision, the end, or a refusal. After three choices, for example, Run receives all three and
// the fourth decision is returned. So a step forward is one more choice and a step back one fewer,
// with no state to be unwound. All the views are refreshed afterwards, whatever the outcome.
void PracticeWindow::Advance() {
    FDecision.reset();
    FFinished = false;
    // A failure that is already set, for example from making the run, is kept and nothing is run.
    if (FRun && FFailure.isEmpty()) {
        TChosenRunResult result;
        FFailure = FailureOf([&] { result = FRun->Run(FChoices); });
        if (FFailure.isEmpty()) {
            FFinished = result.Complete;
            FDecision = std::move(result.Next);
            // A refusal arrives in the result and not as a failure of the call; from here on both
            // are treated alike.
            if (!result.Refusal.Empty())
                FFailure = ModelText(result.Refusal);
        }
    }
    if (!FFailure.isEmpty()) {
        // A failed step offers no decision, even if the result carried one, so the take button and
        // the table are switched off below.
        FDecision.reset();
        answerLabel->setText(FFailure);
    }
    ShowDecision();
    ShowHistory();
    ShowScore();
    ShowEnd();
    ResizeDiagram();
}

// Needs a run, so it may be called only where a decision exists or has just been answered.
QString PracticeWindow::NodeName(const TDecisionCandidate& Candidate) const {
    return QString::fromStdString(
        mvs::NodeText(FRun->System(), Candidate.TaskNo, Candidate.NodeNo, ShownLanguage()));
}

void PracticeWindow::ShowDecision() {
    const QStringList header = {tr("Задача"), tr("Узел"), tr("Время"), tr("Последователей"),
                                tr("Критический путь")};
    std::vector<TableModel::Row> rows;
    if (FDecision) {
        const TDecisionSystem& system = FRun->System();
        // The rows follow the order of Candidates, and take uses the row number as the index into
        // it. Sorting or filtering the table would make it take another node than the one shown.
        for (const TDecisionCandidate& c : FDecision->Candidates) {
            TableModel::Row row;
            row.push_back(SpokenCell(header[0], QString::fromStdString(system.TaskName(c.TaskNo))));
            row.push_back(SpokenCell(header[1], QString::number(c.NodeNo)));
            row.push_back(SpokenCell(header[2], QString::number(c.Time)));
            row.push_back(SpokenCell(header[3], QString::number(c.SuccCount)));
            row.push_back(SpokenCell(header[4], c.InCriticalPath ? tr("да") : tr("нет")));
            for (TableModel::Cell& cell : row)
                cell.Alignment = Qt::AlignCenter;
            rows.push_back(std::move(row));
        }
        SetValueText(tickLabel, QString::number(FDecision->Time));
        SetValueText(processorLabel, QString::number(FDecision->CPU));
        questionLabel->setText(Mode() == TMode::Predict
                                   ? tr("Какой узел возьмёт процессор %1 по стратегии «%2»?")
                                         .arg(FDecision->CPU)
                                         .arg(ModelText(StrategyName(FConfiguration.Strategy)))
                                   : tr("Какой узел взять процессору %1?").arg(FDecision->CPU));
    } else {
        SetValueText(tickLabel, QString());
        SetValueText(processorLabel, QString());
        // Without a decision there are three cases: the run is complete, no tasks are opened, or a
        // step failed. The last leaves the question empty because Advance has put the reason into
        // the answer label.
        questionLabel->setText(FFinished ? tr("Все узлы выполнены.")
                               : FTasks.Count() == 0 && FFailure.isEmpty()
                                   ? tr("Откройте задачи в главном окне, затем откройте практикум.")
                                   : QString());
    }
    candidateModel->SetRows(std::move(rows), header);
    candidateTable->resizeColumnsToContents();
    // Makes the first row current, so that Enter and the button have a candidate without a click.
    // With no rows there is no index to set.
    if (candidateModel->rowCount() > 0)
        candidateTable->setCurrentIndex(candidateModel->index(0, 0));
    takeButton->setEnabled(FDecision.has_value());
    candidateTable->setEnabled(FDecision.has_value());
    undoButton->setEnabled(!FChoices.empty());
    // Stays off when no run exists; starting again would have nothing to run.
    restartButton->setEnabled(FRun != nullptr);
}

// Finds the sentence for choice Number, counted from zero, in the log of the latest replay.
// Callers run Advance first, because before it the log does not yet hold the choice.
QString PracticeWindow::TakeSentence(size_t Number) const {
    const TDecisionSystem& system = FRun->System();
    const TRunLog* log = system.RunLog();
    if (!log)
        return {};
    const bool askSingle = askSingleCheckBox->isChecked();
    size_t seen = 0;
    // Only takes that were asked about are counted, and the counter moves only after the other
    // conditions hold. With single nodes not asked and candidate counts 1, 3, 1, 2, Number 1 skips
    // the first, counts the 3 as number 0, skips the next and stops at the 2.
    for (const TRunEvent& e : log->Events())
        if (e.Kind == TRunEventKind::Take && (askSingle || e.CandidateCount > 1) && seen++ == Number)
            return QString::fromStdString(EventText(system, *log, e, ShownLanguage()));
    return {};
}

// Serves the button, a double click and Enter alike, so it checks for itself that a decision is
// open and a row is current.
void PracticeWindow::take() {
    if (!FDecision)
        return;
    const int row = candidateTable->currentIndex().row();
    // The row is -1 when the table has no current index.
    if (row < 0 || row >= static_cast<int>(FDecision->Candidates.size()))
        return;
    // Advance replaces FDecision, while the picked candidate and the time are still needed after
    // it. The references below therefore point into this copy.
    const TDecisionPoint point = *FDecision;
    const TDecisionCandidate& picked = point.Candidates[static_cast<size_t>(row)];
    const QString tick = ModelText(TMessage(TMessageId::LogTick, {point.Time}));
    if (Mode() == TMode::Predict) {
        // Right or wrong, the run goes on as the strategy goes.
        const bool right = static_cast<size_t>(row) == point.StrategyPick;
        // The strategy's node is recorded whatever the user picked. A wrong answer costs a point
        // but leaves the run, and with it the later questions, as the strategy makes them.
        const TDecisionCandidate& strategys = point.Candidates[point.StrategyPick];
        const QString pickedName = NodeName(picked);
        FChoices.push_back({strategys.TaskNo, strategys.NodeNo});
        // Counted before Advance, which shows the score: FRight and the number of choices must
        // both include this answer by then.
        if (right)
            ++FRight;
        Advance();
        // The newest choice is the last one, so its number is the size less one: after the third
        // choice the sentence numbered 2 is looked up.
        const QString sentence = TakeSentence(FChoices.size() - 1);
        const QString answer = right ? tr("Верно. %1").arg(sentence)
                                     : tr("Неверно: вы выбрали %1. %2").arg(pickedName, sentence);
        FAnswers << tick + QStringLiteral(": ") + answer;
        if (FFailure.isEmpty())
            answerLabel->setText(answer);
        // Advance showed the history before this answer was added, so the list is filled once
        // more.
        ShowHistory();
    } else {
        // Here the user's own pick is recorded, and the next decision follows from it.
        FChoices.push_back({picked.TaskNo, picked.NodeNo});
        Advance();
        // The log's sentence: a pick the strategy would not make says which node the strategy would take.
        QString sentence = TakeSentence(FChoices.size() - 1);
        // If the log has no sentence for the choice, a plain one is made from the processor and
        // the node of the copied decision.
        if (sentence.isEmpty())
            sentence = tr("%1 взял %2")
                           .arg(ModelText(TMessage(TMessageId::LogProcessor, {point.CPU})), NodeName(picked));
        // One answer is added for each choice, so undo can drop the last of both lists and keep
        // them in step.
        FAnswers << tick + QStringLiteral(": ") + sentence;
        ShowHistory();
    }
}

void PracticeWindow::undo() {
    // Guessing has no undo: its score counts first answers, and FRight is not wound back here.
    // Without choices there is nothing to remove.
    if (Mode() != TMode::Schedule || FChoices.empty())
        return;
    // Both lists are shortened before Advance, so the replay and the history shown by it already
    // lack the choice.
    FChoices.pop_back();
    FAnswers.removeLast();
    // A run that failed further on may well run with fewer choices.
    FFailure.clear();
    answerLabel->clear();
    Advance();
    candidateTable->setFocus();
}

void PracticeWindow::ShowHistory() {
    historyList->clear();
    historyList->addItems(FAnswers);
    historyList->scrollToBottom();
}

void PracticeWindow::ShowScore() {
    // Compares the right answers with all the answers given: two right out of three read "2 из 3".
    // A new run starts at "0 из 0", and without a run the field is empty.
    SetValueText(scoreLabel, FRun ? tr("%1 из %2").arg(FRight).arg(FChoices.size()) : QString());
}

void PracticeWindow::ShowEnd() {
    const bool shown = FFinished && Mode() == TMode::Schedule;
    // The results take the place of the candidates, which are none at the end.
    resultTable->setVisible(shown);
    candidateTable->setVisible(!shown);
    // FFinished is set only after a run has returned, so FRun exists here. The time of an
    // unfinished run is not shown.
    SetValueText(totalTimeLabel, FFinished ? QString::number(FRun->System().TotalTime()) : QString());
    if (FFinished && Mode() == TMode::Predict)
        answerLabel->setText(answerLabel->text() + QStringLiteral("\n") +
                             tr("Готово: угадано с первого раза %1 из %2.").arg(FRight).arg(FChoices.size()));
    if (shown)
        ShowResults();
    else
        resultModel->SetRows({});
}

// Compares the user's total time with each strategy's and with two bounds calculated from the same
// tasks. It is called only at the end of a session in which the user made the schedule, when the
// run's total time is final.
void PracticeWindow::ShowResults() {
    const QStringList header = {tr("Расписание"), tr("Общее время решения")};
    const TDecisionSystem& own = FRun->System();
    std::vector<TableModel::Row> rows;
    // Adds one row of a name and a value. Both cells start as the spoken pair; the first then gets
    // the name as its text and loses its spoken form, so the full sentence is kept only with the
    // value. Without a hint the tooltip repeats the name, which a narrow column may cut.
    const auto add = [&](const QString& Name, const QString& Value, const QString& Hint, bool Bold) {
        TableModel::Row row = {SpokenCell(Name, Value), SpokenCell(Name, Value)};
        row[0].Text = Name;
        row[0].Spoken.clear();
        for (TableModel::Cell& cell : row) {
            cell.Bold = Bold;
            cell.ToolTip = Hint.isEmpty() ? Name : Hint;
        }
        row[1].Alignment = Qt::AlignCenter;
        rows.push_back(std::move(row));
    };
    add(tr("Ваше расписание"), QString::number(own.TotalTime()), QString(), true);
    // The strategies' ordinary runs: a fraction of a millisecond each.
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        int total = 0;
        // Each strategy has a guard of its own: one that fails shows "-" with the reason as its
        // tooltip, and the others are still compared.
        const QString failure = FailureOf([&] {
            // The processors, buses, tasks and priorities are those of the user's run, so a
            // different time comes from the order of the nodes alone.
            TDecisionSystem run(static_cast<uint8_t>(FConfiguration.CPUCount),
                                static_cast<uint8_t>(FConfiguration.BusCount), s, FTasks,
                                FConfiguration.Priorities);
            // Only the total time is read from these runs, so their time lines are not kept.
            run.SetKeepTimeLines(false);
            run.Run();
            total = run.TotalTime();
        });
        add(tr("Стратегия «%1»").arg(ModelText(StrategyName(s))),
            failure.isEmpty() ? QString::number(total) : QStringLiteral("-"), failure, false);
    }
    const TRunTables tables = MakeRunTables(own, FConfiguration.Priorities);
    add(tr("Критический путь (меньше нельзя)"), QString::number(tables.UnlimitedTime), QString(), false);
    // With one processor the bound is the whole work, which the hint shows. For 17 units of work
    // and 4 processors the row shows 5, as 4.25 is rounded up, and the hint names 17 and 4.
    add(tr("Вся работа, делённая на число процессоров"),
        QString::number(WorkBound(FTasks, FConfiguration.CPUCount)),
        tr("Время счёта всех узлов %1, процессоров %2, с округлением вверх")
            .arg(WorkBound(FTasks, 1))
            .arg(FConfiguration.CPUCount),
        false);
    resultModel->SetRows(std::move(rows), header);
    // The names take the room the times leave.
    resultTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    resultTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
}

// Fits the box to the part of the run reached so far. Undo makes it shorter again by the same
// calculation, because the size depends only on the current state.
void PracticeWindow::ResizeDiagram() {
    const TDecisionSystem* system = System();
    if (!system) {
        // A box of no size takes the diagram of the previous run off the view.
        diagramPaintBox->resize(0, 0);
        diagramPaintBox->update();
        return;
    }
    // Up to the open decision, or the whole run when none is left. paintDiagram draws to the same
    // tick, so the lines end inside the width set here.
    const int now = FDecision ? FDecision->Time : system->TotalTime();
    const int rows = system->CPUCount() + system->BusCount();
    // The height has one row more than there are devices, since the first row begins one row down:
    // 2 processors and 1 bus need 4 row heights.
    diagramPaintBox->resize(DiagramTickWidth * now * DiagramScale + DiagramLeft + DiagramRightMargin,
                            (rows + 1) * DiagramRowHeight);
    diagramPaintBox->update();
    // The caption column was given the viewport, so that is repainted as well as the box.
    diagramScrollArea->viewport()->update();
    // The tick of the decision stays in view as the diagram grows.
    diagramScrollArea->horizontalScrollBar()->setValue(diagramScrollArea->horizontalScrollBar()->maximum());
}

// Draws for both the box and the caption column, and may run at any repaint. It therefore changes
// nothing in the run. The background is filled first, so that without a run the exposed part is
// still clean.
void PracticeWindow::paintDiagram(QPainter& Canvas, const QRect& Exposed) {
    Canvas.fillRect(Exposed, DiagramBackColor);
    const TDecisionSystem* system = System();
    if (!system)
        return;
    const TDiagramOptions options = DiagramOptionsOf(*system, DiagramScale, true);
    // A device records what it does only when that changes: what it does now reaches to the decision's tick.
    const uint16_t now = FDecision ? FDecision->Time : system->TotalTime();
    int row = 0;
    // Draws one device on the next row. The row is raised before use, so the first device is on
    // row 1, and the count goes on from the processors to the buses: with 2 processors the first
    // bus is on row 3.
    const auto draw = [&](const TDevice& Device, int Number, uint8_t Kind) {
        ++row;
        TInfoLine line(*system, Number, row, Kind);
        // The addition is made to a copy. The run's own time line stays as recorded, and repeated
        // painting cannot lengthen it.
        TTimeLine sofar = Device.TimeLine;
        sofar.Append(now, {Device.TaskNo, Device.NodeNo, Device.Status});
        // The line keeps only a pointer to the local copy, so both drawing calls must come before
        // the end of this function.
        line.TimeLine = &sofar;
        line.DrawCaption(Canvas);
        line.DrawTimeLine(Canvas, options, diagramPaintBox->width(), Exposed);
    };
    // Devices are numbered from 1, so the loop includes the count itself.
    for (int i = 1; i <= system->CPUCount(); ++i)
        draw(system->CPU(i), i, InfoLineCPU);
    for (int b = 1; b <= system->BusCount(); ++b)
        draw(system->Bus(b), b, InfoLineBus);
}
