// The run confirmation dialog: the parameters of the coming run and the priority of every task.
#include "RunDialog.h"
#include "HelpWindow.h"
#include "Translation.h"

#include "ElidedLabel.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

using namespace mvs;

// Centres a span of Size inside the owner's span along one axis; Prepare calls it once for x and
// once for y. With owner 100, 805 wide, and size 440, the half gap 182.5 rounds to 182, giving
// 282; with size 442, 181.5 also rounds to 182. A window larger than its owner gets a negative
// half gap and starts before the owner's edge.
int CentredPosition(int OwnerPos, int OwnerSize, int Size) {
    // nearbyint rounds in the default mode: halves go to the even neighbour.
    return OwnerPos + static_cast<int>(std::nearbyint((OwnerSize - Size) / 2.0));
}

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation; the lookup happens in tr() when the text
// is used. The context "RunDialog" must match the class whose tr() is called, or the lookup misses
// and the source text is shown.
const char* const QuestionText =
    QT_TRANSLATE_NOOP("RunDialog", "    Моделировать работу МВС\r\nсо следующими параметрами?");
const char* const EqualPrioritiesText = QT_TRANSLATE_NOOP("RunDialog", "Приоритеты не должны совпадать");
// What a task's name in the priority column is spoken as, before the name.
const char* const TaskNameCaption = QT_TRANSLATE_NOOP("RunDialog", "Задача");
const char* const PriorityHint = QT_TRANSLATE_NOOP(
    "RunDialog",
    "Приоритет задачи, свой у каждой (1..число задач). При равных значениях стратегии выигрывает "
    "узел задачи с большим номером приоритета");
const char* const OKHint = QT_TRANSLATE_NOOP("RunDialog", "Моделировать с этими параметрами");
const char* const CancelHint = QT_TRANSLATE_NOOP("RunDialog", "Вернуться в главное окно, не моделируя");

// Positions of the two layouts that move.
constexpr int NarrowQuestionLeft = 72;
constexpr int WideQuestionLeft = 128;
// The OK button stays at its place in both layouts: it ends at 107 + 75 = 182, so the narrow
// Cancel position leaves a gap of 16.
constexpr int NarrowCancelLeft = 198;
constexpr int WideCancelLeft = 270;

constexpr int DialogHeight = 352;
constexpr int BevelLeft = 12;
constexpr int BevelTop = 8;
constexpr int BevelHeight = 300;
constexpr int CaptionLeft = 24;
constexpr int ValueLeft = 196;
constexpr int ValueWidth = 106;
constexpr int TextWidth = 270; // values shown below their caption, clear of the priority column
constexpr int RowHeight = 24;
constexpr int ColumnLeft = 306;
// Also the width that ShowPriorities cuts names to. 306 + 68 = 374 keeps the name clear of the
// spin box at 378.
constexpr int NameWidth = 68;
constexpr int SpinLeft = 378;
constexpr int SpinWidth = 50;
constexpr int FirstRowTop = 84;
constexpr int ButtonTop = 318;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int OKLeft = 107;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height = 20) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(left, top, width, height);
    return label;
}

// A value label under or beside its caption, spoken as the caption without its colon.
template <class TLabel = QLabel>
QLabel* MakeValue(QWidget* parent, const char* name, QLabel* caption, int left, int top, int width,
                  int height = 20) {
    // The caption is already translated here, so only the exact sequence " :" is dropped; a
    // translation that writes its colon otherwise keeps it in the spoken name.
    QString spoken = caption->text();
    spoken.remove(QStringLiteral(" :"));
    auto* label = MakeValueLabel<TLabel>(name, spoken, parent);
    label->setGeometry(left, top, width, height);
    return label;
}

} // namespace

RunDialog::RunDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("runDialog");
    InstallHelp(this, "window-run-dialog");
    setWindowTitle(ProgramTitleText());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Created before the other children, so those made later are stacked above the frame and it
    // does not cover them.
    bevel = new QFrame(this);
    bevel->setObjectName("bevel");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);

    questionLabel =
        MakeLabel(this, "questionLabel", RunDialog::tr(QuestionText), NarrowQuestionLeft, 16, 260, 40);
    QFont bold = questionLabel->font();
    bold.setBold(true);
    questionLabel->setFont(bold);

    auto* cpuCaption = MakeLabel(this, "cpuCaption", tr("Количество процессоров :"), CaptionLeft, 64, 170);
    cpuLabel = MakeValue(this, "cpuLabel", cpuCaption, ValueLeft, 64, ValueWidth);
    auto* busCaption = MakeLabel(this, "busCaption", tr("Количество шин :"), CaptionLeft, 88, 166);
    busLabel = MakeValue(this, "busLabel", busCaption, ValueLeft, 88, ValueWidth);
    auto* modeCaption = MakeLabel(this, "workingModeCaption", tr("Режим работы :"), CaptionLeft, 112, 166);
    workingModeLabel = MakeValue(this, "workingModeLabel", modeCaption, ValueLeft, 112, ValueWidth);
    auto* tasksCaption = MakeLabel(this, "tasksCaption", tr("Задачи :"), CaptionLeft, 136, 166);
    tasksLabel = MakeValue<ElidedLabel>(this, "tasksLabel", tasksCaption, CaptionLeft, 156, TextWidth, 72);
    tasksLabel->setWordWrap(true);
    tasksLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* strategyCaption = MakeLabel(this, "strategyCaption", tr("Выбор узлов :"), CaptionLeft, 232, 166);
    strategyLabel = MakeValue(this, "strategyLabel", strategyCaption, CaptionLeft, 252, TextWidth, 40);
    strategyLabel->setWordWrap(true);
    strategyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    prioritiesCaption = MakeLabel(this, "prioritiesCaption", tr("Приоритеты"), ColumnLeft, 60, 124);
    prioritiesCaption->setFont(bold);
    // Rows are numbered from 1, like the tasks' priorities, so row 1 sits at 84 and row 2 at 108.
    // All MaxTasks rows are built once and reused; ShowPriorities decides which of them are
    // visible.
    for (int k = 1; k <= MaxTasks; ++k) {
        const int top = FirstRowTop + (k - 1) * RowHeight;
        nameLabels[k] =
            MakeValueLabel(qPrintable(QStringLiteral("priorityName%1").arg(k)), tr(TaskNameCaption), this);
        nameLabels[k]->setGeometry(ColumnLeft, top + 2, NameWidth, 20);
        prioritySpinBoxes[k] = new QSpinBox(this);
        prioritySpinBoxes[k]->setObjectName(QStringLiteral("priority%1").arg(k));
        prioritySpinBoxes[k]->setGeometry(SpinLeft, top, SpinWidth, RowHeight - 2);
        prioritySpinBoxes[k]->setRange(1, MaxTasks);
        prioritySpinBoxes[k]->setToolTip(tr(PriorityHint));
        nameLabels[k]->setBuddy(prioritySpinBoxes[k]);
    }

    okButton = new QPushButton(tr("Да"), this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(OKLeft, ButtonTop, ButtonWidth, ButtonHeight);
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    okButton->setToolTip(tr(OKHint));
    cancelButton = new QPushButton(tr("Нет"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(NarrowCancelLeft, ButtonTop, ButtonWidth, ButtonHeight);
    // Without autoDefault, focus on this button does not take the default role from OK.
    cancelButton->setAutoDefault(false);
    cancelButton->setToolTip(tr(CancelHint));
    // OK goes through confirm, which may refuse and keep the dialog open; Cancel rejects directly
    // and leaves FPriorities as it was.
    connect(okButton, &QPushButton::clicked, this, &RunDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &RunDialog::reject);

    setFixedSize(NarrowWidth, DialogHeight);
    bevel->setGeometry(BevelLeft, BevelTop, NarrowBevelWidth, BevelHeight);
}

// Call before showing the dialog: it fills the parameter values and stores the task names and the
// layout choice, while the priority rows are filled from those two fields only when showEvent
// runs.
void RunDialog::Prepare(const TTaskSet& Tasks, const TRunConfiguration& Configuration, bool PrioritiesShown,
                        const QRect& OwnerFrame) {
    FPrioritiesShown = PrioritiesShown;
    FTaskNames.clear();
    for (const TTask& task : Tasks.Tasks)
        FTaskNames << QString::fromStdString(task.Name);
    setFixedSize(PrioritiesShown ? WideWidth : NarrowWidth, DialogHeight);
    bevel->setGeometry(BevelLeft, BevelTop, PrioritiesShown ? WideBevelWidth : NarrowBevelWidth, BevelHeight);
    // Must follow setFixedSize, since width() and height() have to be those of the layout just
    // chosen.
    move(CentredPosition(OwnerFrame.left(), OwnerFrame.width(), width()),
         CentredPosition(OwnerFrame.top(), OwnerFrame.height(), height()));
    SetValueText(cpuLabel, QString::number(Configuration.CPUCount));
    SetValueText(busLabel, QString::number(Configuration.BusCount));
    SetValueText(strategyLabel, ModelText(StrategyName(Configuration.Strategy)));
    SetValueText(tasksLabel, ShownTaskList(Tasks));
    tasksLabel->setToolTip(tasksLabel->text());
    SetValueText(workingModeLabel, WorkingModeText(Tasks.Count()));
}

void RunDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; refilling the rows then would throw away priorities the user has already entered.
    if (!event->spontaneous())
        ShowPriorities();
}

// Resets every row and the narrow layout first, then widens if asked, so nothing remains from an
// earlier showing. Each showing starts from priorities 1..n, not from those accepted last.
void RunDialog::ShowPriorities() {
    const int n = int(FTaskNames.size());
    for (int k = 1; k <= MaxTasks; ++k) {
        // The range is set before the value because setValue clamps to the current range: going
        // from 2 tasks to 4, row 4 would otherwise end at 2. With 3 tasks the rows get 1, 2, 3 and
        // the hidden ones 3; with none, max(n, 1) keeps the range at 1..1.
        prioritySpinBoxes[k]->setRange(1, std::max(n, 1));
        prioritySpinBoxes[k]->setValue(std::min(k, std::max(n, 1)));
        prioritySpinBoxes[k]->hide();
        nameLabels[k]->hide();
    }
    prioritiesCaption->hide();
    questionLabel->move(NarrowQuestionLeft, questionLabel->y());
    cancelButton->move(NarrowCancelLeft, cancelButton->y());
    if (FPrioritiesShown) {
        prioritiesCaption->show();
        questionLabel->move(WideQuestionLeft, questionLabel->y());
        cancelButton->move(WideCancelLeft, cancelButton->y());
        // The bound by MaxTasks keeps the index inside the rows built by the constructor, however
        // many names were stored.
        for (int k = 1; k <= std::min(n, MaxTasks); ++k) {
            const QString name = FTaskNames[k - 1];
            // A long name is cut with an ellipsis; the whole name stays in the hint and is spoken.
            const QString shown = nameLabels[k]->fontMetrics().elidedText(name, Qt::ElideRight, NameWidth);
            SetValueText(nameLabels[k], shown);
            // Compared with the full name to tell whether it was cut; simplified() collapses line
            // breaks and repeated spaces in the spoken form.
            if (shown != name)
                nameLabels[k]->setAccessibleName(tr(TaskNameCaption) + QStringLiteral(": ") +
                                                 name.simplified());
            nameLabels[k]->setToolTip(name);
            prioritySpinBoxes[k]->setAccessibleName(name);
            nameLabels[k]->show();
            prioritySpinBoxes[k]->show();
        }
    }
    // Puts Enter on the confirming button at each opening, wherever the focus was left before.
    okButton->setFocus();
}

// Collects the rows into a local copy and stores it only once all values differ, so a refused
// attempt leaves the last accepted priorities intact. It also runs with the column hidden: the
// hidden rows then hold 1..n, which pass the check and replace earlier choices. Entries past n
// keep their defaults.
void RunDialog::confirm() {
    const int n = std::min(int(FTaskNames.size()), MaxTasks);
    TTaskPriorities chosen = DefaultTaskPriorities();
    for (int k = 1; k <= n; ++k)
        chosen[k] = prioritySpinBoxes[k]->value();
    // Each pair is compared once. As the values lie in 1..n, passing means they are a permutation
    // of 1..n. For 2, 3, 2 the pair i = 1, j = 3 matches and the message appears.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (chosen[i] == chosen[j]) {
                QMessageBox box(QMessageBox::NoIcon, ProgramTitleText(), RunDialog::tr(EqualPrioritiesText),
                                QMessageBox::Ok, this);
                box.exec();
                // Leaves the dialog open with the entered values, so the user can correct them.
                return;
            }
    // Stored before accept(), so whoever reacts to the acceptance already reads the new
    // priorities.
    FPriorities = chosen;
    accept();
}
