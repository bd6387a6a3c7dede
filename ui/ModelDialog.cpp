// The run confirmation dialog: the parameters of the coming run and the priority of every task.
#include "ModelDialog.h"

#include "TaskFile.h"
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

// Shows the parameters of a coming run for confirmation and, when priorities are in use, lets the
// user give each listed task its own priority. The caller passes the settings to Prepare before
// showing the dialog, because FormActivate, called from showEvent, reads the stored copy to lay
// out the narrow or wide form and refill the spin boxes. OKBtnClick copies the spin boxes into the
// global TaskPriorities and accepts if the values differ from each other; otherwise it shows a
// message and the dialog stays open. Task positions count from 1 in the widget arrays and in
// TaskPriorities.
TTaskPriorities TaskPriorities{};

void ResetTaskPriorities() {
    TaskPriorities = DefaultTaskPriorities();
}

// An owner at 100 of size 801 and a window of 450 leave 351, half is 175.5, which goes to 176, so
// the result is 276. A window of 368 leaves 433, and 216.5 goes down to 216. A window larger than
// its owner gives a negative offset and sticks out on both sides.
int CentredPosition(int OwnerPos, int OwnerSize, int Size) {
    // nearbyint rounds in the default mode: halves go to the even neighbour.
    return OwnerPos + static_cast<int>(std::nearbyint((OwnerSize - Size) / 2.0));
}

namespace {

const char* const Caption = "Моделирование МВС";
const char* const QuestionText = "    Моделировать работу МВС\r\nсо следующими параметрами?";
const char* const EqualPrioritiesText = "Приоритеты не должны совпадать";

// Positions of the two layouts that move.
constexpr int NarrowLabel1Left = 72;
// The wide form moves just the question and the Cancel button; the OK button keeps its place in
// both layouts.
constexpr int WideLabel1Left = 128;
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
// The priority column has to fit the wide frame: names end at 306 + 68 = 374, spin boxes run from
// 378 to 428, and the frame ends at 12 + 426 = 438.
constexpr int ColumnLeft = 306;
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

// The accessible name is the caption without its " :", so a screen reader announces what the value
// means. The caption must therefore have its text before this call.
QLabel* MakeValue(QWidget* parent, const char* name, QLabel* caption, int left, int top, int width,
                  int height = 20) {
    auto* label = MakeLabel(parent, name, QString(), left, top, width, height);
    ShowAsValue(label);
    QString spoken = caption->text();
    spoken.remove(QStringLiteral(" :"));
    label->setAccessibleName(spoken);
    return label;
}

} // namespace

TOKModelDlg::TOKModelDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("OKModelDlg");
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Label1 = MakeLabel(this, "Label1", QuestionText, NarrowLabel1Left, 16, 260, 40);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    auto* label2 = MakeLabel(this, "Label2", "Количество процессоров :", CaptionLeft, 64, 170);
    CPULabel = MakeValue(this, "CPULabel", label2, ValueLeft, 64, ValueWidth);
    auto* label3 = MakeLabel(this, "Label3", "Количество шин :", CaptionLeft, 88, 166);
    BusLabel = MakeValue(this, "BusLabel", label3, ValueLeft, 88, ValueWidth);
    auto* label7 = MakeLabel(this, "Label7", "Режим работы :", CaptionLeft, 112, 166);
    WorkingModeLabel = MakeValue(this, "WorkingModeLabel", label7, ValueLeft, 112, ValueWidth);
    auto* label5 = MakeLabel(this, "Label5", "Задачи :", CaptionLeft, 136, 166);
    // The task list takes 72 pixels for wrapped lines, from 156 to 228, and the next caption
    // starts at 232. Making it taller means moving the rows below.
    Label6 = MakeValue(this, "Label6", label5, CaptionLeft, 156, TextWidth, 72);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* label4 = MakeLabel(this, "Label4", "Выбор узлов :", CaptionLeft, 232, 166);
    StrategyLabel = MakeValue(this, "StrategyLabel", label4, CaptionLeft, 252, TextWidth, 40);
    StrategyLabel->setWordWrap(true);
    StrategyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label16 = MakeLabel(this, "Label16", "Приоритеты", ColumnLeft, 60, 124);
    Label16->setFont(bold);
    for (int k = 1; k <= MaxTasks; ++k) {
        // Row 1 starts at 84 and row 8 at 84 + 7 * 24 = 252, which still ends above the frame's
        // bottom edge at 308.
        const int top = FirstRowTop + (k - 1) * RowHeight;
        NameLabels[k] = MakeValue(this, qPrintable(QString("Label%1").arg(7 + k)), Label16, ColumnLeft,
                                  top + 2, NameWidth);
        // Clears the name taken from the column heading, so that the label is announced by its own
        // text, the task name.
        NameLabels[k]->setAccessibleName(QString());
        SpinEdits[k] = new QSpinBox(this);
        SpinEdits[k]->setObjectName(QString("SpinEdit%1").arg(k));
        SpinEdits[k]->setGeometry(SpinLeft, top, SpinWidth, RowHeight - 2);
        SpinEdits[k]->setRange(1, MaxTasks);
        NameLabels[k]->setBuddy(SpinEdits[k]);
    }

    OKBtn = new QPushButton("Да", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(OKLeft, ButtonTop, ButtonWidth, ButtonHeight);
    OKBtn->setDefault(true);
    OKBtn->setAutoDefault(true);
    CancelBtn = new QPushButton("Нет", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(NarrowCancelLeft, ButtonTop, ButtonWidth, ButtonHeight);
    // Without auto-default, Cancel does not take over the role of default button when it gets the
    // focus.
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TOKModelDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOKModelDlg::CancelBtnClick);

    setFixedSize(NarrowWidth, DialogHeight);
    Bevel1->setGeometry(BevelLeft, BevelTop, NarrowBevelWidth, BevelHeight);
}

// Keeps a copy of the settings for FormActivate and OKBtnClick, so the caller's object may go away
// afterwards. The priority column itself is not touched here; it is set up when the dialog is
// shown.
void TOKModelDlg::Prepare(const TRunSettings& NewSettings, const QRect& OwnerFrame) {
    Settings = NewSettings;
    const bool wide = Settings.PrioritiesChecked;
    // The size has to be set before the move, since the centring reads width() and height().
    setFixedSize(wide ? WideWidth : NarrowWidth, DialogHeight);
    Bevel1->setGeometry(BevelLeft, BevelTop, wide ? WideBevelWidth : NarrowBevelWidth, BevelHeight);
    move(CentredPosition(OwnerFrame.left(), OwnerFrame.width(), width()),
         CentredPosition(OwnerFrame.top(), OwnerFrame.height(), height()));
    CPULabel->setText(QString::number(Settings.CPUCount));
    BusLabel->setText(QString::number(Settings.BusCount));
    StrategyLabel->setText(Settings.StrategyText);
    Label6->setText(Settings.TasksText);
    WorkingModeLabel->setText(Settings.WorkingModeText);
}

void TOKModelDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps the priorities the user has already entered.
    if (!event->spontaneous())
        FormActivate();
}

// Starts from the narrow layout with the column hidden, then opens the column if priorities are in
// use. That way nothing is left over from an earlier showing with more tasks.
void TOKModelDlg::FormActivate() {
    const int n = Settings.TaskCount;
    for (int k = 1; k <= MaxTasks; ++k) {
        SpinEdits[k]->setRange(1, std::max(n, 1));
        // The start values are distinct for the tasks in use: with three tasks the boxes hold 1,
        // 2, 3, 3, 3 and so on, and the boxes from the fourth on stay hidden. With no tasks the
        // range is 1 to 1.
        SpinEdits[k]->setValue(std::min(k, std::max(n, 1)));
        SpinEdits[k]->hide();
        NameLabels[k]->hide();
    }
    Label16->hide();
    Label1->move(NarrowLabel1Left, Label1->y());
    CancelBtn->move(NarrowCancelLeft, CancelBtn->y());
    if (Settings.PrioritiesChecked) {
        Label16->show();
        Label1->move(WideLabel1Left, Label1->y());
        CancelBtn->move(WideCancelLeft, CancelBtn->y());
        for (int k = 1; k <= std::min(n, MaxTasks); ++k) {
            // The list counts from 0 and the widgets from 1. A file list shorter than the task
            // count gives an empty path instead of an index out of range.
            const QString path = k <= Settings.TaskFiles.size() ? Settings.TaskFiles[k - 1] : QString();
            const QString name = QString::fromStdString(ExtractTaskName(path.toStdString()));
            // A long name is cut with an ellipsis; the whole name stays in the hint.
            NameLabels[k]->setText(NameLabels[k]->fontMetrics().elidedText(name, Qt::ElideRight, NameWidth));
            NameLabels[k]->setToolTip(name);
            SpinEdits[k]->setAccessibleName(name);
            NameLabels[k]->show();
            SpinEdits[k]->show();
        }
    }
    OKBtn->setFocus();
}

// Also runs when the column is hidden; the boxes then still hold 1, 2, 3 and so on, so the check
// passes and the tasks keep their list order. Entries past the task count are left as they were.
void TOKModelDlg::OKBtnClick() {
    const int n = std::min(Settings.TaskCount, MaxTasks);
    for (int k = 1; k <= n; ++k)
        TaskPriorities[k] = SpinEdits[k]->value();
    // Compares each pair once. Values 1, 2, 1 meet at i = 1 and j = 3, and the dialog stays open
    // for a correction.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (TaskPriorities[i] == TaskPriorities[j]) {
                QMessageBox box(QMessageBox::NoIcon, Caption, EqualPrioritiesText, QMessageBox::Ok, this);
                box.exec();
                return;
            }
    accept();
}

void TOKModelDlg::CancelBtnClick() {
    reject();
}
