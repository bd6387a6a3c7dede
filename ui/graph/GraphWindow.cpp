// The graph picture window: the open tasks in a combo box, the picture, its legend and the two times.
#include "GraphWindow.h"
#include "HelpWindow.h"
#include "Translation.h"

#include "BackgroundRead.h"
#include "GraphPainter.h"
#include "PictureExport.h"
#include "ReadingNote.h"
#include "TaskEditorWindow.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace mvs;

namespace {

// The texts are only marked for extraction here, since no translator need exist yet when these
// constants are initialised. Each is looked up by GraphWindow::tr at its place of use, and the
// context string "GraphWindow" must stay as it is for that lookup to find the translation.
const char* const Caption = QT_TRANSLATE_NOOP("GraphWindow", "Изображение графа");
const char* const TaskBandTitle = QT_TRANSLATE_NOOP("GraphWindow", "  Название задачи :  ");
const char* const TaskComboHint = QT_TRANSLATE_NOOP("GraphWindow", "Список открытых задач");
const char* const CriticalPathHint = QT_TRANSLATE_NOOP("GraphWindow", "Нарисовать критический путь");
const char* const EditHint = QT_TRANSLATE_NOOP("GraphWindow", "Редактировать граф задачи");
const char* const FileErrorText =
    QT_TRANSLATE_NOOP("GraphWindow", " Один из открытых .dat-файлов\r\nимеет недопустимые символы");
// The panels stand in two groups of three: a caption, the value after it and a blank one. The
// constructor finds the caption of a value at index i - 1, so the texts, PanelWidths and the two
// value indices must be changed together.
const char* const PanelTexts[6] = {QT_TRANSLATE_NOOP("GraphWindow", " Максимальное время :"), "", "",
                                   QT_TRANSLATE_NOOP("GraphWindow", " Минимальное время :"),  "", ""};
constexpr int PanelWidths[6] = {165, 70, 50, 165, 70, 50};
constexpr int MaxTimePanel = 1;
constexpr int MinTimePanel = 4;

// The legend keeps its 192 pixels at every window size, so the picture panel takes all the change
// in width: 718 - 192 = 526 pixels at the opening size and 600 - 192 = 408 at the minimum.
constexpr QSize WindowSize(718, 544);
constexpr QSize WindowMinimumSize(600, 500);
constexpr int LegendWidth = 192;
constexpr QSize LegendBar(49, 3);
constexpr int PictureBevel = 2;
constexpr int GlyphSide = 16;

// The picture box: a black area that the window draws on.
class TPictureBox : public QWidget {
  public:
    TPictureBox(GraphWindow* Window, QWidget* Parent) : QWidget(Parent), FWindow(Window) {
        // Qt does not erase the background of a widget with this attribute, so paintEvent has to
        // cover the whole rectangle itself. Without its black fill, old pixels would stay wherever
        // the graph draws nothing.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), Qt::black);
        // The window is asked for the picture at each paint, so the box holds no graph of its own
        // and a change of task needs only an update or repaint of it.
        FWindow->paintPicture(canvas, size());
    }

  private:
    GraphWindow* FWindow;
};

// A status bar panel as wide as designed, which gives way down to its text's width in a narrow window
// rather than run into the next panel.
class TStatusPanel : public QLabel {
  public:
    TStatusPanel(const QString& Text, int Width, QWidget* Parent) : QLabel(Text, Parent), FWidth(Width) {}
    QSize sizeHint() const override {
        // The designed width is a wish and not a minimum: a panel designed for 70 pixels asks for
        // 90 when its text needs 90, and for 70 when the text needs 40. Because minimumSizeHint is
        // left to QLabel, the layout may still squeeze the panel down to its text.
        return {std::max(FWidth, minimumSizeHint().width()), QLabel::sizeHint().height()};
    }

  private:
    int FWidth;
};

// Makes a legend sample that looks as the number does in the picture: coloured text on black. Font
// comes by value, so the point size set here does not reach the caller's font. The width follows
// from the text, as only the height is fixed.
QLabel* MakeSample(const QString& Text, const QColor& Colour, int PointSize, int Height, QFont Font) {
    auto* sample = new QLabel(Text);
    Font.setPointSize(PointSize);
    sample->setFont(Font);
    sample->setFixedHeight(Height);
    // A plain label does not paint its palette's Window colour unless it fills its background, so
    // without this the black below would not show.
    sample->setAutoFillBackground(true);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Colour);
    sample->setPalette(palette);
    sample->setContentsMargins(2, 0, 2, 0);
    sample->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return sample;
}

QFrame* MakeBar(const QColor& Colour) {
    auto* bar = new QFrame;
    bar->setFixedSize(LegendBar);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Colour);
    bar->setPalette(palette);
    return bar;
}

// The glyph of the critical path button: a small diamond of four nodes and a question mark; Hot is brighter.
QImage CriticalPathGlyph(bool Hot) {
    QImage glyph(GlyphSide, GlyphSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn. The points
    // below are laid out by hand for a 16 pixel square and do not scale with GlyphSide.
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF top(6, 2), left(2, 8), right(10, 8), bottom(6, 14);
    p.setPen(QPen(Hot ? GraphCriticalPathColour : GraphNumberColour, 1.5));
    p.drawLine(top, left);
    p.drawLine(left, bottom);
    p.setPen(QPen(Hot ? QColor(200, 200, 0) : GraphArcColour, 1.5));
    p.drawLine(top, right);
    p.drawLine(right, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(Hot ? QColor(200, 200, 170) : QColor(120, 120, 90));
    // The nodes are drawn after the lines so that they cover the line ends.
    for (const QPointF& node : {top, left, right, bottom})
        p.drawEllipse(node, 2.2, 2.2);
    QFont font;
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Hot ? QColor(40, 90, 255) : QColor(0, 0, 160));
    p.drawText(QRect(10, 2, 6, 14), Qt::AlignCenter, QStringLiteral("?"));
    return glyph;
}

} // namespace

GraphWindow::GraphWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("graphWindow");
    InstallHelp(this, "window-graph");
    setWindowTitle(GraphWindow::tr(Caption));
    QFont formFont = font();
    formFont.setPixelSize(GraphFontPixels);
    setFont(formFont);
    resize(WindowSize);
    setMinimumSize(WindowMinimumSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar at the top: the task band and the tool band.
    auto* topBar = new QFrame(this);
    topBar->setObjectName("topBar");
    topBar->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* bands = new QHBoxLayout(topBar);
    bands->setContentsMargins(4, 2, 4, 2);
    auto* bandTitle = new QLabel(GraphWindow::tr(TaskBandTitle), topBar);
    bands->addWidget(bandTitle);
    taskComboBox = new QComboBox(topBar);
    taskComboBox->setObjectName("taskComboBox");
    taskComboBox->setEditable(true);
    // Text typed into the box can pick a task by name, but Enter must not add it to the list,
    // which holds the names from FTasks and nothing else.
    taskComboBox->setInsertPolicy(QComboBox::NoInsert);
    taskComboBox->setToolTip(GraphWindow::tr(TaskComboHint));
    taskComboBox->setAccessibleName(GraphWindow::tr(TaskComboHint));
    taskComboBox->setMinimumSize(200, 24);
    bandTitle->setBuddy(taskComboBox);
    bands->addWidget(taskComboBox);
    auto* bandLine = new QFrame(topBar);
    bandLine->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bands->addWidget(bandLine);
    auto* toolBar = new QToolBar(topBar);
    toolBar->setObjectName("toolBar");
    toolBar->setIconSize(QSize(GlyphSide, GlyphSide));
    criticalPathButton = new QToolButton(toolBar);
    criticalPathButton->setObjectName("criticalPathButton");
    QIcon glyph(QPixmap::fromImage(CriticalPathGlyph(false)));
    // QIcon shows the Active pixmap while the pointer is over an auto-raised button, which gives
    // the brighter glyph without any event handling here.
    glyph.addPixmap(QPixmap::fromImage(CriticalPathGlyph(true)), QIcon::Active);
    criticalPathButton->setIcon(glyph);
    criticalPathButton->setAutoRaise(true);
    criticalPathButton->setToolTip(GraphWindow::tr(CriticalPathHint));
    criticalPathButton->setAccessibleName(GraphWindow::tr(CriticalPathHint));
    toolBar->addWidget(criticalPathButton);
    // One action serves both the tool button and the context menu of the picture, so the single
    // connection to savePicture below covers both.
    savePictureAction = MakeSaveAction(this, SavePictureText, QStringLiteral("savePictureAction"));
    savePictureButton = MakeSaveButton(toolBar, savePictureAction, QStringLiteral("savePictureButton"));
    toolBar->addWidget(savePictureButton);
    editButton = new QToolButton(toolBar);
    editButton->setObjectName("editButton");
    editButton->setIcon(TaskEditorIcon());
    editButton->setAutoRaise(true);
    editButton->setToolTip(GraphWindow::tr(EditHint));
    editButton->setAccessibleName(GraphWindow::tr(EditHint));
    toolBar->addWidget(editButton);
    bands->addWidget(toolBar);
    bands->addStretch(1);
    column->addWidget(topBar);

    // The picture beside its legend.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto* picturePanel = new QFrame(this);
    picturePanel->setObjectName("picturePanel");
    picturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picturePanel->setLineWidth(PictureBevel);
    picturePanel->setAutoFillBackground(true);
    QPalette black = picturePanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    picturePanel->setPalette(black);
    auto* panelLayout = new QVBoxLayout(picturePanel);
    panelLayout->setContentsMargins(PictureBevel, PictureBevel, PictureBevel, PictureBevel);
    pictureBox = new TPictureBox(this, picturePanel);
    pictureBox->setObjectName("pictureBox");
    pictureBox->setAccessibleName(GraphWindow::tr(Caption));
    panelLayout->addWidget(pictureBox);
    AddToContextMenu(pictureBox, savePictureAction);
    middle->addWidget(picturePanel, 1);
    middle->addWidget(BuildLegend());
    readingNote = new ReadingNote(this);
    // The note goes into the column before the middle row, which places it between the top bar and
    // the picture. Only the middle row has a stretch factor, so spare height goes to the picture.
    column->addWidget(readingNote);
    readingService = new BackgroundRun(this);
    readingService->setObjectName("readingService");
    column->addLayout(middle, 1);

    statusBar = new QStatusBar(this);
    statusBar->setObjectName("statusBar");
    for (int i = 0; i < 6; ++i) {
        statusPanels[i] = new TStatusPanel(GraphWindow::tr(PanelTexts[i]), PanelWidths[i], statusBar);
        statusPanels[i]->setObjectName(QString(QStringLiteral("statusPanel%1")).arg(i));
        statusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar->addWidget(statusPanels[i]);
    }
    // The times keep the status bar's look; they are spoken with the caption before them.
    for (const int i : {MaxTimePanel, MinTimePanel}) {
        // The caption is reduced to what should be spoken: " Максимальное время :" loses " :" and
        // then its leading space, leaving "Максимальное время". This runs on the translated text,
        // so a translation that ends otherwise keeps its own ending.
        const QString caption = GraphWindow::tr(PanelTexts[i - 1]).remove(QStringLiteral(" :")).trimmed();
        statusPanels[i]->setProperty(ValueCaptionProperty, caption);
        statusPanels[i]->setAccessibleName(caption);
    }
    maxTimeLabel = statusPanels[MaxTimePanel];
    maxTimeLabel->setObjectName("maxTimeLabel");
    minTimeLabel = statusPanels[MinTimePanel];
    minTimeLabel->setObjectName("minTimeLabel");
    column->addWidget(statusBar);

    // The signals are connected last, when every widget the slots use exists. closeButton, for
    // one, is created inside BuildLegend, so that call has to come before these lines.
    connect(taskComboBox, &QComboBox::currentTextChanged, this, &GraphWindow::taskChosen);
    connect(criticalPathButton, &QToolButton::clicked, this, &GraphWindow::drawCriticalPath);
    connect(closeButton, &QPushButton::clicked, this, &GraphWindow::close);
    connect(savePictureAction, &QAction::triggered, this, &GraphWindow::savePicture);
    connect(editButton, &QToolButton::clicked, this, &GraphWindow::editChosenTask);
}

GraphWindow::~GraphWindow() = default;

// Builds the column to the right of the picture and, as a side effect, sets closeButton. The
// samples use the same colour and point size constants as the picture's numbers and lines are
// named for, and the widgets are owned by the returned frame.
QWidget* GraphWindow::BuildLegend() {
    auto* legend = new QFrame(this);
    legend->setObjectName("legendPanel");
    legend->setFixedWidth(LegendWidth);
    auto* rows = new QVBoxLayout(legend);
    rows->setContentsMargins(6, 8, 6, 6);
    rows->setSpacing(10);

    auto* heading = new QLabel(tr("Условные обозначения"), legend);
    heading->setAlignment(Qt::AlignCenter);
    rows->addWidget(heading);
    auto* bevel = new QFrame(legend);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rows->addWidget(bevel);

    // One entry: a sample in a column of the bars' width, then its meaning.
    auto addEntry = [&](QWidget* sample, const QString& meaning) {
        auto* row = new QHBoxLayout;
        auto* cell = new QWidget(legend);
        // Every sample is centred in a cell 49 pixels wide, the width of a bar, so the meanings
        // start at the same place whether the sample is a bar or a short number.
        cell->setFixedWidth(LegendBar.width());
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->addWidget(sample, 0, Qt::AlignCenter);
        row->addWidget(cell);
        auto* text = new QLabel(meaning, legend);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        rows->addLayout(row);
    };
    addEntry(MakeBar(GraphArcColour), tr("Линии связей"));
    addEntry(MakeBar(GraphCriticalPathColour), tr("Критический путь"));
    addEntry(MakeSample(QStringLiteral("12"), GraphTimeColour, GraphTimePointSize, 17, font()),
             tr("Время решения узла"));
    addEntry(MakeSample(QStringLiteral("10"), GraphVolumeColour, GraphVolumePointSize, 13, font()),
             tr("Время передачи данных"));
    rows->addStretch(1);

    auto* buttonPanel = new QFrame(legend);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* buttonLayout = new QHBoxLayout(buttonPanel);
    closeButton = new QPushButton(tr("Закрыть"), buttonPanel);
    closeButton->setObjectName("closeButton");
    buttonLayout->addWidget(closeButton);
    rows->addWidget(buttonPanel);
    return legend;
}

void GraphWindow::SetTasks(const TTaskSet& Listed, int Count) {
    // This only stores the tasks. The combo box and the picture follow at the next showing,
    // through FillTasks.
    FTasks = FirstTasks(Listed, Count);
}

void GraphWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    editButton->setVisible(static_cast<bool>(EditTask));
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Filling the list then would throw away the user's choice and go back to the first task.
    if (!event->spontaneous())
        FillTasks();
}

void GraphWindow::FillTasks() {
    // Filling the list is no choice of task: the critical path stays as it was.
    const QSignalBlocker blocker(taskComboBox);
    taskComboBox->clear();
    for (const TTask& task : FTasks.Tasks)
        taskComboBox->addItem(QString::fromStdString(task.Name));
    // The edit text is set outright because the box is editable and its text, not its index,
    // decides which task ReloadChosenTask looks up. With no tasks the text is empty, nothing is
    // found and the picture stays black.
    taskComboBox->setEditText(taskComboBox->count() > 0 ? taskComboBox->itemText(0) : QString());
    // The window opens on the first task; the times shown must be that task's, not those of the task
    // that had the critical path at the last showing.
    if (ReloadChosenTask() && ShowCriticalPath)
        ShowTimes();
    pictureBox->update();
}

// Names must match exactly, case included. Of two tasks with the same name the first is returned,
// so the second cannot be reached through the combo box; -1 means that no task has the name.
int GraphWindow::FindTask(const QString& Name) const {
    const std::string name = Name.toStdString();
    for (int index = 0; index < FTasks.Count(); ++index)
        if (FTasks.Tasks[index].Name == name)
            return index;
    return -1;
}

bool GraphWindow::ReloadChosenTask() {
    // The old task is dropped before the read begins. A paint during the wait then draws no graph,
    // and the critical path and edit slots find nothing to work on, instead of acting on a task
    // that is no longer the chosen one.
    FShown.reset();
    editButton->setEnabled(false);
    const int index = FindTask(taskComboBox->currentText());
    if (index < 0)
        return false;
    // The work below runs on this copy and on a copy of the flag, so it touches neither FTasks nor
    // ShowCriticalPath while the window is still handling events.
    const TTask listed = FTasks.Tasks[static_cast<size_t>(index)];
    const bool analyse = ShowCriticalPath;
    TTask task;
    TFileRemarks remarks;
    // A DOT file may take its reader a while: the window keeps painting meanwhile.
    const QString failure = ReadAndWait(*readingService, this, [&] {
        task = ReloadTask(listed);
        // A task without a source file has no file to remark on. Its empty remarks are still
        // passed to the note, so those of the task shown before do not linger.
        if (!task.Source.empty())
            remarks = RemarksOf(task.Source);
        if (analyse)
            AnalyseTask(task);
    });
    if (!failure.isEmpty()) {
        ReportFileError(failure);
        return false;
    }
    readingNote->ShowRemarks({remarks});
    // The task is published only after the read and any analysis have succeeded, so FShown is
    // either empty or complete.
    FShown = std::move(task);
    editButton->setEnabled(true);
    return true;
}

void GraphWindow::paintPicture(QPainter& Canvas, const QSize& Size) {
    // Nothing is drawn while an error is waiting to be shown or no task is loaded. The background
    // is the caller's duty: both the picture box and savePicture fill it with black first.
    if (FFileErrorPending || !FShown)
        return;
    DrawGraph(FShown->Graph, Canvas, Size, pictureBox->font());
}

void GraphWindow::editChosenTask() {
    if (!FShown || !EditTask)
        return;
    // The task is copied before the window closes, so what EditTask receives does not depend on
    // FShown still holding it afterwards. It is the task as last read, not the listed entry.
    const TTask task = *FShown;
    close();
    EditTask(task);
}

void GraphWindow::taskChosen() {
    // The flag is cleared before the reload, which reads it to decide on the analysis. Since the
    // box is editable this slot also runs at each typed character; a half-typed name matches no
    // task and just blanks the picture, without a message.
    ShowCriticalPath = false;
    const bool read = ReloadChosenTask();
    pictureBox->repaint();
    if (!read)
        return;
    // The times belong to the critical path, which a newly chosen task does not show until its
    // button is pressed.
    SetValueText(maxTimeLabel, QString());
    SetValueText(minTimeLabel, QString());
}

void GraphWindow::drawCriticalPath() {
    // The flag is set even when no task is loaded, so the next filling of the list analyses its
    // first task and shows the times. Choosing another task clears it again.
    ShowCriticalPath = true;
    if (!FShown)
        return;
    try {
        // The analysis works on the shown task in place, so ShowTimes and the repaint must come
        // after it.
        AnalyseTask(*FShown);
    } catch (const std::exception& error) {
        ReportFileError(ModelText(error));
        return;
    }
    ShowTimes();
    pictureBox->repaint();
}

void GraphWindow::ShowTimes() {
    // Callers must have a task in FShown that has been analysed: FillTasks checks the reload and
    // the flag first, and drawCriticalPath runs the analysis itself.
    SetValueText(maxTimeLabel, QString::number(FShown->Graph.MaxTime) + ModelText(TimeUnit));
    SetValueText(minTimeLabel, QString::number(FShown->Graph.MinTime) + ModelText(TimeUnit));
}

void GraphWindow::savePicture() {
    const TPictureChoice choice =
        ChoosePictureFile ? ChoosePictureFile()
                          : AskPicture(this, QFileInfo(taskComboBox->currentText()).completeBaseName() +
                                                 QStringLiteral(".png"));
    const QString& name = choice.Name;
    if (name.isEmpty())
        return;
    // The picture fills the picture box, so its size is the whole picture; drawn as the box draws it.
    const QSize size = pictureBox->size();
    QString error;
    const bool saved = SavePicture(
        name, size,
        [&](QPainter& Canvas) {
            // The print style has its own drawing, with the task name and the language passed
            // along, and gets no black ground. Any other style repeats the steps of the picture
            // box.
            if (choice.Style == TPictureStyle::Print) {
                if (!FFileErrorPending && FShown)
                    DrawGraphPicture(FShown->Graph, Canvas, size, pictureBox->font(), choice.Style,
                                     taskComboBox->currentText(), ShownLanguage());
                return;
            }
            Canvas.fillRect(QRect(QPoint(0, 0), size), Qt::black);
            paintPicture(Canvas, size);
        },
        &error);
    if (!saved)
        ReportSaveError(this, error);
}

void GraphWindow::ReportFileError(const QString& Reason) {
    // Only the first reason is kept until its box has been dismissed, so a run of failures leads
    // to one message.
    if (FFileErrorPending)
        return;
    FFileErrorPending = true;
    FFileErrorReason = Reason;
    // Not from inside a paint: the message box runs an event loop of its own.
    QMetaObject::invokeMethod(this, &GraphWindow::ShowFileError, Qt::QueuedConnection);
}

void GraphWindow::ShowFileError() {
    // The fixed headline, and under it the reader's own reason (a missing file is no bad character).
    QMessageBox box(QMessageBox::Critical, GraphWindow::tr(Caption), GraphWindow::tr(FileErrorText),
                    QMessageBox::Ok, this);
    box.setObjectName("fileErrorBox");
    box.setInformativeText(FFileErrorReason);
    box.exec();
    // The pending flag is cleared last. While the box is open its event loop may repaint the
    // window or report another failure, and the flag keeps the picture blank and a second box from
    // being queued.
    close();
    FFileErrorPending = false;
}
