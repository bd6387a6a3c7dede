// The optimal configuration window: the required time, the criterion, the search and its result.
#include "OptimUnit.h"

#include "Errors.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <algorithm>

namespace {

// Searches for the best configuration that solves a task set within a required time, and shows it
// in a fixed-size dialog. The task set and its text are handed over first; showing the window then
// clears the old result and sizes the progress bar. The search runs inside Button1Click on the
// window's own thread, and its progress callback processes events to keep the window alive.
// FSearching and FCloseRequested tie these together: closing during a search just records the
// request, the callback passes it on as a stop, and Button1Click closes the window after the
// search has returned.
const char* const Caption = "Определение оптимальной конфигурации";
const char* const MessageCaption = "Моделирование МВС";
const char* const NotFoundText = " Данный набор задач не может быть\n\rрешен за указанное время ";
const char* const TimeUnit = " MT";
const char* const LoadUnit = " %";

// The criterion items are CriterionTexts, in the order of their numbers.
const char* const StartCriterionText = CriterionTexts[CriterionMinCPUs];

constexpr int InitialLeft = 328;
constexpr int InitialTop = 178;
constexpr int ClientWidth = 432;
constexpr int ClientHeight = 405;
constexpr int TasksHeight = 57;
constexpr int TimeHeight = 80;
constexpr int CriterionHeight = 64;
constexpr int ButtonsHeight = 41;
// The result group takes what the other parts leave: 405 - 57 - 80 - 64 - 41 = 163. Making another
// part taller shrinks this one, whose rows have fixed positions.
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

QLabel* MakeValueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    ShowAsValue(label);
    return label;
}

// Groups span the full client width, and the caller stacks them by passing a running top: 0, 57,
// 137 and 201.
QGroupBox* MakeGroup(const char* name, const char* title, int top, int height, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setGeometry(0, top, ClientWidth, height);
    return group;
}

} // namespace

// The match is exact, including case and spaces, and the index found is the criterion number. The
// order of CriterionTexts therefore matters, and the bound of 3 has to follow its length.
int CriterionFromText(const QString& Text) {
    for (int c = 0; c < 3; ++c)
        if (Text == CriterionTexts[c])
            return c;
    return -1;
}

TOptimForm::TOptimForm(QWidget* parent) : QDialog(parent) {
    setObjectName("OptimForm");
    setWindowTitle(Caption);
    setGeometry(InitialLeft, InitialTop, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    int top = 0;
    auto* tasks = MakeGroup("GroupBox1", "Набор задач", top, TasksHeight, this);
    Label1 = MakeValueLabel("Label1", tasks);
    Label1->setAccessibleName("Набор задач");
    Label1->setGeometry(16, 24, ClientWidth - 32, Label1->sizeHint().height());
    top += TasksHeight;

    auto* time = MakeGroup("GroupBox2", "Требуемое время", top, TimeHeight, this);
    SpinEdit1 = new QSpinBox(time);
    SpinEdit1->setObjectName("SpinEdit1");
    // The upper limit has to fit 16 bits, because Button1Click narrows the value to uint16_t.
    SpinEdit1->setRange(RequiredTimeMin, SearchMaxRequiredTime);
    SpinEdit1->setValue(RequiredTimeStart);
    SpinEdit1->setGeometry(16, 32, 121, SpinEdit1->sizeHint().height());
    auto* memo =
        new QLabel("Время (в машинных тактах), за \nкоторое необходимо решить \nданный набор задач", time);
    memo->setObjectName("Memo1");
    memo->setFont(ItalicFont(memo));
    memo->setGeometry(152, GroupTitleHeight + 2, ClientWidth - 152 - 8, TimeHeight - GroupTitleHeight - 6);
    memo->setBuddy(SpinEdit1);
    SpinEdit1->setToolTip("Требуемое время решения в машинных тактах");
    SpinEdit1->setAccessibleName("Требуемое время");
    top += TimeHeight;

    auto* criterion = MakeGroup("GroupBox3", "Критерий оптимальности", top, CriterionHeight, this);
    ComboBox1 = new QComboBox(criterion);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    // The box is editable, and without this policy pressing Enter on a typed text would add it as
    // a further item.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (const char* text : CriterionTexts)
        ComboBox1->addItem(text);
    ComboBox1->setCurrentText(StartCriterionText);
    ComboBox1->setGeometry(12, 28, 409, ComboBox1->sizeHint().height());
    ComboBox1->setToolTip("Критерий оптимальности");
    ComboBox1->setAccessibleName("Критерий оптимальности");
    // Connected after the start text: the criterion follows the text from the first showing on.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TOptimForm::ComboBox1Change);
    top += CriterionHeight;

    GroupBox4 = MakeGroup("GroupBox4", "Оптимальная конфигурация", top, ResultHeight, this);
    // One row of the result group: a caption, its value label, and the address of the member that
    // receives the label. Keeping them together lets a single loop create, place and link both.
    struct TResultRow {
        const char* CaptionName;
        const char* CaptionText;
        QPoint CaptionAt;
        const char* ValueName;
        QPoint ValueAt;
        QLabel** Value;
    };
    const TResultRow rows[5] = {
        {"Label2", "Процессоров :", {16, 32}, "Label6", {120, 32}, &Label6},
        {"Label3", "Шин :", {16, 56}, "Label7", {120, 56}, &Label7},
        {"Label4", "Стратегия назначения :", {16, 80}, "Label9", {16, 104}, &Label9},
        {"Label5", "Общее время решения :", {176, 32}, "Label8", {360, 32}, &Label8},
        {"Label10", "Средний коэффициент загрузки процессоров :", {16, 128}, "Label11", {352, 128}, &Label11},
    };
    for (int k = 0; k < 5; ++k) {
        const TResultRow& row = rows[k];
        auto* caption = new QLabel(row.CaptionText, GroupBox4);
        caption->setObjectName(row.CaptionName);
        caption->move(row.CaptionAt);
        // The caption needs its final size here, since the value's position and height are derived
        // from it.
        caption->adjustSize();
        QLabel* value = MakeValueLabel(row.ValueName, GroupBox4);
        // For the total time the table asks for x = 360. If its caption at 176 were 200 wide, its
        // right edge would be 375 and the value would start at 375 + 6 = 381, with a width of 432
        // - 381 - 8 = 43. The strategy value sits on a line of its own and keeps its x.
        QPoint at = row.ValueAt;
        // A value on the caption's line starts after it, even where the caption runs wider here.
        if (at.y() == row.CaptionAt.y())
            at.setX(std::max(at.x(), caption->geometry().right() + Gap));
        value->move(at);
        value->resize(ClientWidth - at.x() - 8, caption->height());
        value->setAccessibleName(QString(row.CaptionText).remove(" :"));
        caption->setBuddy(value);
        Captions[k] = caption;
        *row.Value = value;
    }
    const int inner = ClientWidth - 2 * 2;
    // The bar and the picture are created after the labels, so they lie on top and cover the old
    // result while a search runs.
    ProgressBar1 = new QProgressBar(GroupBox4);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(2, ResultHeight - ProgressHeight - 2, inner, ProgressHeight);
    ProgressBar1->setAccessibleName("Ход поиска");
    Image1 = new QLabel(GroupBox4);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(":/waiting.png"));
    Image1->setScaledContents(true);
    // The picture fills the space between the group title and the bar: it starts at 16, is 163 -
    // 16 - 23 - 2 = 122 high, and ends at 138, where the bar begins.
    Image1->setGeometry(2, GroupTitleHeight, inner, ResultHeight - GroupTitleHeight - ProgressHeight - 2);
    Image1->setAccessibleName("Подождите, идёт поиск");
    top += ResultHeight;

    Button1 = new QPushButton("Найти оптимальную конфигурацию", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(16, top + 8, 281, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TOptimForm::Button1Click);
    Button2 = new QPushButton("Закрыть", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(ClientWidth - 16 - 89, top + 8, 89, 25);
    connect(Button2, &QPushButton::clicked, this, &TOptimForm::reject);

    ResetResult();
    ProgressBar1->hide();
    Image1->hide();
}

// Removing a filter that is not installed does nothing, so no check of FSearching is needed.
TOptimForm::~TOptimForm() {
    qApp->removeEventFilter(this);
}

// Has to come before the window is shown, because FormActivate derives the processor limit and the
// number of progress steps from the task count.
void TOptimForm::SetTaskSet(const std::vector<std::string>& FileNames, uint8_t TaskCount) {
    FFileNames = FileNames;
    FTaskCount = TaskCount;
}

void TOptimForm::SetTaskText(const QString& Text) {
    Label1->setText(Text);
}

void TOptimForm::ResetResult() {
    for (QLabel* caption : Captions)
        caption->setEnabled(false);
    for (QLabel* value : {Label6, Label7, Label8, Label9, Label11})
        value->hide();
}

// Runs on each showing that the program starts. The criterion is read again from the box, since no
// signal comes when the text has not changed.
void TOptimForm::FormActivate() {
    ResetResult();
    FMaxCPUCount = SearchMaxCPUCount(FTaskCount);
    ProgressBar1->setRange(0, SearchStepCount(FTaskCount));
    ComboBox1Change(ComboBox1->currentText());
}

// The signal also fires for each typed character. A text that matches no item leaves the last
// valid criterion in force, so a half-typed text does not disturb the search.
void TOptimForm::ComboBox1Change(const QString& Text) {
    const int criterion = CriterionFromText(Text);
    if (criterion >= 0)
        FCriterion = static_cast<uint8_t>(criterion);
}

// The Close button is left out on purpose: it stays usable to stop a running search.
void TOptimForm::SetInputsEnabled(bool Enabled) {
    Button1->setEnabled(Enabled);
    ComboBox1->setEnabled(Enabled);
    SpinEdit1->setEnabled(Enabled);
}

void TOptimForm::Button1Click() {
    // The callback processes events during the search, so this slot could be entered again; the
    // flag turns a second start away.
    if (FSearching)
        return;
    // Takes over a number that is typed but not yet committed, so the search uses what the box
    // shows.
    SpinEdit1->interpretText();
    const auto requiredTime = static_cast<uint16_t>(SpinEdit1->value());
    FSearching = true;
    // A request left from an earlier search would stop this one at its first progress report.
    FCloseRequested = false;
    SetInputsEnabled(false);
    // Enter would press whatever button has the focus now; a running search ignores it.
    qApp->installEventFilter(this);
    Image1->show();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // Paints at once, because the search holds this thread and queued paint events wait until its
    // first progress report.
    repaint();

    TSearchResult result;
    QString failure;
    // A standard exception is turned into a text here, so that the cleanup below also runs after a
    // failure.
    try {
        result = RunOptimalSearch(FFileNames, FTaskCount, requiredTime, FCriterion,
                                  [this](const TSearchProgress& progress) {
                                      // The bar moves first, then events are handled, and these
                                      // may set FCloseRequested through reject or closeEvent. The
                                      // flag is read last, so a close request stops the search at
                                      // the same step.
                                      ProgressBar1->setValue(progress.StepsDone);
                                      QCoreApplication::processEvents();
                                      return !FCloseRequested;
                                  });
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
        // An empty failure text means success further down, so an exception without a message
        // needs a text of its own.
        if (failure.isEmpty())
            failure = "Ошибка";
    }

    qApp->removeEventFilter(this);
    ProgressBar1->hide();
    Image1->hide();
    SetInputsEnabled(true);
    // Must be cleared before the window closes or a message box opens; while it is set, closing is
    // just recorded.
    FSearching = false;
    // A close request comes before any outcome: neither a failure nor a result is shown, even if
    // the search finished at that very moment.
    if (FCloseRequested) {
        QDialog::reject();
        return;
    }
    if (!failure.isEmpty()) {
        // The result area keeps what the last finished search showed.
        QMessageBox::critical(this, MessageCaption, failure, QMessageBox::Ok);
        return;
    }
    if (result.Found) {
        ShowResult(result);
        return;
    }
    ResetResult();
    QMessageBox::information(this, MessageCaption, NotFoundText, QMessageBox::Ok);
}

// Undoes ResetResult after filling the labels: the captions are enabled again and the values
// become visible.
void TOptimForm::ShowResult(const TSearchResult& Result) {
    for (QLabel* caption : Captions)
        caption->setEnabled(true);
    Label6->setText(QString::number(Result.BestCPUCount));
    Label7->setText(QString::number(Result.BestBusCount));
    Label8->setText(QString::number(Result.BestTime) + TimeUnit);
    Label11->setText(QString::fromStdString(FormatLoadPlain(Result.BestLoad)) + LoadUnit);
    Label9->setText(QString::fromStdString(StrategyText(Result.BestStrategy)));
    for (QLabel* value : {Label6, Label7, Label8, Label9, Label11})
        value->show();
}

// The Close button and the Escape key arrive here. During a search the window stays open, and
// Button1Click later calls the base class version itself.
void TOptimForm::reject() {
    // Closing stops a running search; the window closes once the search has let go.
    if (FSearching) {
        FCloseRequested = true;
        return;
    }
    QDialog::reject();
}

void TOptimForm::closeEvent(QCloseEvent* event) {
    if (FSearching) {
        FCloseRequested = true;
        // Ignoring the event is what keeps the window open; the recorded request closes it later.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TOptimForm::eventFilter(QObject* watched, QEvent* event) {
    // A key press may be preceded by a ShortcutOverride event for the same key, so both are
    // filtered. The type check also makes the cast to QKeyEvent valid.
    if (FSearching && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter sees events for the whole application. Objects that are not widgets give null
        // and pass through, as does Enter in other windows.
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && widget && widget->window() == this)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOptimForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimised window sends a spontaneous event, which must not clear the result on
    // display.
    if (!event->spontaneous())
        FormActivate();
}
