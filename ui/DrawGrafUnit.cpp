// The graph picture window: the open tasks in a combo box, the picture, its legend and the two times.
#include "DrawGrafUnit.h"

#include "CritWay.h"
#include "PictureExport.h"
#include "TaskFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const char* const Caption = "Изображение графа";
const char* const TaskBandTitle = "  Название задачи :  ";
const char* const TaskComboHint = "Список открытых задач";
const char* const CritWayHint = "Нарисовать критический путь";
const char* const FileErrorText = " Один из открытых .dat-файлов\r\nимеет недопустимые символы";
const char* const TimeUnit = " MT";
// Texts and widths are matched by index to the six labels of the status bar. Panels 1 and 4 start
// empty and receive the maximum and minimum time, each to the right of its caption in panels 0 and
// 3.
const char* const PanelTexts[6] = {" Максимальное время :", "", "", " Минимальное время :", "", ""};
constexpr int PanelWidths[6] = {165, 70, 50, 165, 70, 50};
constexpr int MaxTimePanel = 1;
constexpr int MinTimePanel = 4;

constexpr QSize FormSize(718, 544);
constexpr QSize FormMinimumSize(600, 500);
constexpr int FormFontPixels = 13;
constexpr int LegendWidth = 192;
// The width also sets the sample column of the legend, so the bars fill that column and the
// meanings line up beside it.
constexpr QSize LegendBar(49, 3);
constexpr int PictureBevel = 2;

// The colours of the picture, those of the classic sixteen-colour palette.
const QColor Olive(128, 128, 0);
const QColor Red(255, 0, 0);
const QColor Aqua(0, 255, 255);
const QColor Lime(0, 255, 0);
const QColor DarkRed(128, 0, 0);
constexpr int ArcPenWidth = 2;
constexpr int VolumePointSize = 8;
constexpr int TimePointSize = 10;
constexpr int GlyphSide = 16;

// Draws the disc of one vertex with its number centred on it. The ground stays transparent, so
// only the disc covers the arcs beneath it in the picture.
QImage MakeVertexImage(int Number) {
    QImage image(VertexPictureSize, VertexPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Lit from the upper left: a pale spot fading into a dark olive-grey rim.
    QRadialGradient shade(QPointF(15, 13), 27, QPointF(13, 11));
    shade.setColorAt(0.0, QColor(238, 238, 218));
    shade.setColorAt(0.4, QColor(168, 168, 132));
    shade.setColorAt(1.0, QColor(70, 70, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    // The disc is inset by one pixel on each side so that its antialiased rim is not cut off at
    // the image edge.
    p.drawEllipse(QRectF(1, 1, VertexPictureSize - 2, VertexPictureSize - 2));
    QFont font;
    font.setBold(true);
    // Two digits need more width: 9 is drawn at 18 pixels, 10 at 16.
    font.setPixelSize(Number < 10 ? 18 : 16);
    p.setFont(font);
    p.setPen(DarkRed);
    p.drawText(QRect(0, 0, VertexPictureSize, VertexPictureSize), Qt::AlignCenter, QString::number(Number));
    return image;
}

// A text with its top left corner at Corner.
void DrawLabel(QPainter& Canvas, const TLayoutPoint& Corner, const std::string& Text) {
    // QPainter places text by its baseline, so the ascent is added to the top edge: a corner at Y
    // 40 with an ascent of 9 puts the baseline at 49. The ascent is that of the font set on the
    // canvas, so callers set the font first.
    Canvas.drawText(QPoint(Corner.X, Corner.Y + Canvas.fontMetrics().ascent()), QString::fromStdString(Text));
}

// The paint box: a black area that the window draws on.
class TPaintBox : public QWidget {
  public:
    TPaintBox(TDrawForm* Form, QWidget* Parent) : QWidget(Parent), FForm(Form) {
        // Qt does not erase the background of an opaque widget, so paintEvent has to cover the
        // whole rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        // Filled before the form is asked to draw, because the form may draw nothing, for example
        // when the combo box text matches no task; the box is then plain black.
        canvas.fillRect(rect(), Qt::black);
        FForm->PaintBox1Paint(canvas, size());
    }

  private:
    TDrawForm* FForm;
};

// Font is taken by value, so the point size changes on a copy and the caller's font stays as it
// was. The label has no parent yet; the layout it is added to gives it one.
QLabel* MakeSample(const QString& Text, const QColor& Colour, int PointSize, int Height, QFont Font) {
    auto* sample = new QLabel(Text);
    Font.setPointSize(PointSize);
    sample->setFont(Font);
    sample->setFixedHeight(Height);
    // Without this the Window colour of the palette would not be painted and the sample would lose
    // its black ground.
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

} // namespace

const TVertexImageList& VertexImageList() {
    // Built once, on the first call, and shared afterwards. That call needs a running
    // QGuiApplication, because the numbers are drawn as text. Vertex k is stored at index k - 1.
    static const TVertexImageList images = [] {
        TVertexImageList list;
        for (int k = 1; k <= MaxVertices; ++k)
            list[k - 1] = MakeVertexImage(k);
        return list;
    }();
    return images;
}

// Paints the tool button icon: four nodes in a diamond, with one route in the red of the critical
// path and the other in the olive of plain links. Hot selects the brighter colours shown under the
// mouse.
QImage CritWayGlyph(bool Hot) {
    QImage glyph(GlyphSide, GlyphSide, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF top(6, 2), left(2, 8), right(10, 8), bottom(6, 14);
    p.setPen(QPen(Hot ? Red : DarkRed, 1.5));
    p.drawLine(top, left);
    p.drawLine(left, bottom);
    p.setPen(QPen(Hot ? QColor(200, 200, 0) : Olive, 1.5));
    p.drawLine(top, right);
    p.drawLine(right, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(Hot ? QColor(200, 200, 170) : QColor(120, 120, 90));
    // The nodes come after the lines so that they cover the line ends.
    for (const QPointF& node : {top, left, right, bottom})
        p.drawEllipse(node, 2.2, 2.2);
    QFont font;
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Hot ? QColor(40, 90, 255) : QColor(0, 0, 160));
    p.drawText(QRect(10, 2, 6, 14), Qt::AlignCenter, "?");
    return glyph;
}

// Draws a finished layout without computing any positions. Arcs and their labels come first, then
// the vertices, so the discs lie over the arc ends. The painter's state is saved and restored, so
// the caller's pen, font and background survive.
void DrawGrafLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font,
                    const TVertexImageList& Images) {
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // A label hides the part of a line beneath it.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    // The opaque background also fills the gaps of dashed lines, so a critical arc crossing
    // another line shows black between its dashes.
    Canvas.setBackground(QBrush(Qt::black));
    QFont volumeFont = Font;
    // Setting a point size replaces a pixel size in QFont, so the size of the font passed in has
    // no effect here; its family and style do.
    volumeFont.setPointSize(VolumePointSize);
    QFont timeFont = Font;
    timeFont.setPointSize(TimePointSize);

    for (const TArcLayout& arc : Layout.Arcs) {
        Canvas.setPen(arc.Critical ? QPen(Red, ArcPenWidth, Qt::DashLine)
                                   : QPen(Olive, ArcPenWidth, Qt::SolidLine));
        Canvas.drawLine(arc.Start.X, arc.Start.Y, arc.End.X, arc.End.Y);
        Canvas.setPen(Aqua);
        Canvas.setFont(volumeFont);
        // A label is drawn straight after its own arc and hides the lines drawn so far; an arc
        // later in the list can still cross it.
        DrawLabel(Canvas, arc.LabelCorner, arc.Label);
    }
    for (const TVertexLayout& vertex : Layout.Vertices) {
        // The images are indexed from 0 to MaxVertices - 1, so a number outside 1..MaxVertices
        // gets no disc. Its time label is still drawn.
        if (vertex.Number >= 1 && vertex.Number <= MaxVertices)
            Canvas.drawImage(QPoint(vertex.PictureCorner.X, vertex.PictureCorner.Y),
                             Images[vertex.Number - 1]);
        Canvas.setPen(Lime);
        Canvas.setFont(timeFont);
        DrawLabel(Canvas, vertex.TimeCorner, vertex.TimeLabel);
    }
    Canvas.restore();
}

QFont DrawGrafFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(FormFontPixels);
    return font;
}

void DrawGraf(const TGraf& Graf, QPainter& Canvas, const QSize& Size, const QFont& Font,
              const TVertexImageList& Images) {
    // The layout is computed anew from the given size on each call, so the picture follows the
    // size of the window or of the saved image.
    DrawGrafLayout(LayoutGraf(Graf, Size.width(), Size.height()), Canvas, Font, Images);
}

TDrawForm::TDrawForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DrawForm");
    setWindowTitle(Caption);
    QFont formFont = font();
    formFont.setPixelSize(FormFontPixels);
    setFont(formFont);
    resize(FormSize);
    setMinimumSize(FormMinimumSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar at the top: the task band and the tool band.
    auto* coolBar = new QFrame(this);
    coolBar->setObjectName("CoolBar1");
    coolBar->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* bands = new QHBoxLayout(coolBar);
    bands->setContentsMargins(4, 2, 4, 2);
    auto* bandTitle = new QLabel(TaskBandTitle, coolBar);
    bands->addWidget(bandTitle);
    TaskComboBox = new QComboBox(coolBar);
    TaskComboBox->setObjectName("TaskComboBox");
    TaskComboBox->setEditable(true);
    // The box is editable, but text typed and confirmed must not become an entry: the list mirrors
    // the rows of FileNameStringGrid.
    TaskComboBox->setInsertPolicy(QComboBox::NoInsert);
    TaskComboBox->setToolTip(TaskComboHint);
    TaskComboBox->setAccessibleName(TaskComboHint);
    TaskComboBox->setMinimumSize(200, 24);
    bandTitle->setBuddy(TaskComboBox);
    bands->addWidget(TaskComboBox);
    auto* bandLine = new QFrame(coolBar);
    bandLine->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bands->addWidget(bandLine);
    auto* toolBar = new QToolBar(coolBar);
    toolBar->setObjectName("ToolBar1");
    toolBar->setIconSize(QSize(GlyphSide, GlyphSide));
    CritWayToolButton = new QToolButton(toolBar);
    CritWayToolButton->setObjectName("CritWayToolButton");
    QIcon glyph(QPixmap::fromImage(CritWayGlyph(false)));
    // The Active pixmap is the one Qt shows while the mouse is over an auto-raised button.
    glyph.addPixmap(QPixmap::fromImage(CritWayGlyph(true)), QIcon::Active);
    CritWayToolButton->setIcon(glyph);
    CritWayToolButton->setAutoRaise(true);
    CritWayToolButton->setToolTip(CritWayHint);
    CritWayToolButton->setAccessibleName(CritWayHint);
    toolBar->addWidget(CritWayToolButton);
    // One action serves both the tool button and the context menu of the paint box, so it has to
    // exist before either is set up.
    SavePictureAction = MakeSaveAction(this, SavePictureText, "SavePictureAction");
    SavePictureToolButton = MakeSaveButton(toolBar, SavePictureAction, "SavePictureToolButton");
    toolBar->addWidget(SavePictureToolButton);
    bands->addWidget(toolBar);
    bands->addStretch(1);
    column->addWidget(coolBar);

    // The picture beside its legend.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(PictureBevel);
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(PictureBevel, PictureBevel, PictureBevel, PictureBevel);
    PaintBox1 = new TPaintBox(this, panel);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setAccessibleName(Caption);
    panelLayout->addWidget(PaintBox1);
    AddToContextMenu(PaintBox1, SavePictureAction);
    middle->addWidget(panel, 1);
    // BuildLegend also creates Button1, so it must run before the connections below.
    middle->addWidget(BuildLegend());
    column->addLayout(middle, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int i = 0; i < 6; ++i) {
        StatusPanels[i] = new QLabel(PanelTexts[i], StatusBar1);
        StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(PanelWidths[i]);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    column->addWidget(StatusBar1);

    // Never shown: the grid serves as the store of open tasks, with the file path in column 0 and
    // the task name in column 1. The combo box is filled from it, and names are turned back into
    // paths through it.
    FileNameStringGrid = new QTableWidget(0, 2, this);
    FileNameStringGrid->setObjectName("FileNameStringGrid");
    FileNameStringGrid->hide();

    // Connected after the widgets are built, so that setting them up cannot call the handlers. As
    // the box is editable, the signal comes with each edit of the text as well as with a choice
    // from the list.
    connect(TaskComboBox, &QComboBox::currentTextChanged, this, &TDrawForm::TaskComboBoxChange);
    connect(CritWayToolButton, &QToolButton::clicked, this, &TDrawForm::CritWayToolButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TDrawForm::Button1Click);
    connect(SavePictureAction, &QAction::triggered, this, &TDrawForm::SavePictureActionExecute);
}

TDrawForm::~TDrawForm() = default;

QWidget* TDrawForm::BuildLegend() {
    auto* legend = new QFrame(this);
    legend->setObjectName("LegendPanel");
    legend->setFixedWidth(LegendWidth);
    auto* rows = new QVBoxLayout(legend);
    rows->setContentsMargins(6, 8, 6, 6);
    rows->setSpacing(10);

    auto* heading = new QLabel("Условные обозначения", legend);
    heading->setAlignment(Qt::AlignCenter);
    rows->addWidget(heading);
    auto* bevel = new QFrame(legend);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rows->addWidget(bevel);

    // One entry: a sample in a column of the bars' width, then its meaning.
    auto addEntry = [&](QWidget* sample, const QString& meaning) {
        auto* row = new QHBoxLayout;
        auto* cell = new QWidget(legend);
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
    addEntry(MakeBar(Olive), "Линии связей");
    addEntry(MakeBar(Red), "Критический путь");
    // The text samples use the same colours and point sizes as the labels in the picture; change
    // them together through the constants.
    addEntry(MakeSample("12", Lime, TimePointSize, 17, font()), "Время решения узла");
    addEntry(MakeSample("10", Aqua, VolumePointSize, 13, font()), "Время передачи данных");
    rows->addStretch(1);

    auto* buttonPanel = new QFrame(legend);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* buttonLayout = new QHBoxLayout(buttonPanel);
    Button1 = new QPushButton("Закрыть", buttonPanel);
    Button1->setObjectName("Button1");
    buttonLayout->addWidget(Button1);
    rows->addWidget(buttonPanel);
    return legend;
}

// Replaces the stored list; the combo box takes it over at the next FormActivate. Count decides
// the number of rows: with Count 3 and two paths, the third row gets an empty path, and a negative
// Count gives no rows. Both cells of each row are filled, which the other methods rely on when
// they use item() without a null check.
void TDrawForm::SetTaskFiles(const QStringList& Paths, int Count) {
    const int rows = std::max(Count, 0);
    FileNameStringGrid->clearContents();
    FileNameStringGrid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const QString path = row < Paths.size() ? Paths[row] : QString();
        FileNameStringGrid->setItem(row, 0, new QTableWidgetItem(path));
        FileNameStringGrid->setItem(
            row, 1, new QTableWidgetItem(QString::fromStdString(ExtractTaskName(path.toStdString()))));
    }
}

void TDrawForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Refilling the list then would throw the user back to the first task.
    if (!event->spontaneous())
        FormActivate();
}

void TDrawForm::FormActivate() {
    // Filling the list is no choice of task: the critical path stays as it was.
    const QSignalBlocker blocker(TaskComboBox);
    TaskComboBox->clear();
    for (int row = 0; row < FileNameStringGrid->rowCount(); ++row)
        TaskComboBox->addItem(FileNameStringGrid->item(row, 1)->text());
    TaskComboBox->setEditText(TaskComboBox->count() > 0 ? TaskComboBox->itemText(0) : QString());
    // The window opens on the first task; the times shown must be that task's, not those of the task
    // that had the critical path at the last showing.
    if (ShowCritWay)
        ShowTimes();
    PaintBox1->update();
}

// Returns the first row whose name equals the text exactly, case included, or -1. With two tasks
// of the same name the earlier one wins.
int TDrawForm::FindTask(const QString& Name) const {
    for (int row = 0; row < FileNameStringGrid->rowCount(); ++row)
        if (FileNameStringGrid->item(row, 1)->text() == Name)
            return row;
    return -1;
}

// Reads the file again on each call, so the graph reflects what is on disk now and carries no
// results of an earlier CalcCritWay. Row must be valid. An exception passes to the caller before
// CurrentGraf is assigned, leaving the previous graph in place.
void TDrawForm::LoadTask(int Row) {
    CurrentGraf = LoadTaskFile(FileNameStringGrid->item(Row, 0)->text().toStdString());
}

void TDrawForm::PaintBox1Paint(QPainter& Canvas, const QSize& Size) {
    // While an error message is waiting or open, repaints draw nothing, so the bad file is not
    // read again for each of them.
    if (FFileErrorPending)
        return;
    bool failed = false;
    // Unlike FindTask, this loop goes on to the next row of the same name when one fails to load,
    // and stops at the first one drawn.
    for (int row = 0; row < FileNameStringGrid->rowCount(); ++row) {
        if (FileNameStringGrid->item(row, 1)->text() != TaskComboBox->currentText())
            continue;
        try {
            LoadTask(row);
            // The critical path has to be worked out on each paint, since LoadTask has just
            // replaced the graph; it must come before DrawGraf, which takes the critical marks
            // from it.
            if (ShowCritWay)
                CalcCritWay(*CurrentGraf);
            DrawGraf(*CurrentGraf, Canvas, Size, PaintBox1->font());
            break;
        } catch (const std::exception&) {
            failed = true;
        }
    }
    if (failed)
        ReportFileError();
}

void TDrawForm::TaskComboBoxChange() {
    ShowCritWay = false;
    // The flag is cleared first because repaint() draws at once, and the new task must appear
    // without a critical path.
    PaintBox1->repaint();
    const int row = FindTask(TaskComboBox->currentText());
    // Usual while a name is being typed, and not treated as an error.
    if (row < 0)
        return;
    try {
        LoadTask(row);
    } catch (const std::exception&) {
        // If the repaint above has already met the same bad file, this call does nothing, because
        // the error is already pending.
        ReportFileError();
        return;
    }
    StatusPanels[MaxTimePanel]->clear();
    StatusPanels[MinTimePanel]->clear();
}

// The flag stays set until the task text changes, so later repaints and the next showing of the
// window keep the critical path.
void TDrawForm::CritWayToolButtonClick() {
    ShowCritWay = true;
    if (ShowTimes())
        PaintBox1->repaint();
}

// Loads the selected task, computes its critical path and writes both times, so that a MaxTime of
// 42 reads "42 MT". Returns false with the panels untouched when no task matches or the file
// fails.
bool TDrawForm::ShowTimes() {
    const int row = FindTask(TaskComboBox->currentText());
    if (row < 0)
        return false;
    try {
        LoadTask(row);
        CalcCritWay(*CurrentGraf);
    } catch (const std::exception&) {
        ReportFileError();
        return false;
    }
    StatusPanels[MaxTimePanel]->setText(QString::number(CurrentGraf->MaxTime) + TimeUnit);
    StatusPanels[MinTimePanel]->setText(QString::number(CurrentGraf->MinTime) + TimeUnit);
    return true;
}

void TDrawForm::Button1Click() {
    close();
}

void TDrawForm::SavePictureActionExecute() {
    // ChoosePictureFile, when set, takes the place of the dialog. The suggested name drops only
    // the last extension: "net.v2.dat" becomes "net.v2.png".
    const QString name =
        ChoosePictureFile
            ? ChoosePictureFile()
            : AskPictureFileName(this, QFileInfo(TaskComboBox->currentText()).completeBaseName() + ".png");
    // An empty name means that no file was chosen, so nothing is saved and no error is shown.
    if (name.isEmpty())
        return;
    // The picture fills the paint box, so its size is the whole picture; drawn as the paint box draws it.
    const QSize size = PaintBox1->size();
    QString error;
    const bool saved = SavePicture(
        name, size,
        [&](QPainter& Canvas) {
            // PaintBox1Paint does not fill the ground, the paint box does that itself, so the
            // black has to be laid here too.
            Canvas.fillRect(QRect(QPoint(0, 0), size), Qt::black);
            PaintBox1Paint(Canvas, size);
        },
        &error);
    if (!saved)
        ReportSaveError(this, error);
}

void TDrawForm::ReportFileError() {
    if (FFileErrorPending)
        return;
    // Set before the message is queued, so several failures in a row lead to one message box.
    FFileErrorPending = true;
    // Not from inside a paint: the message box runs an event loop of its own.
    QMetaObject::invokeMethod(this, &TDrawForm::ShowFileError, Qt::QueuedConnection);
}

void TDrawForm::ShowFileError() {
    QMessageBox::critical(this, Caption, FileErrorText, QMessageBox::Ok);
    close();
    // Cleared last: repaints caused by the message box or by closing still find the flag set and
    // skip the file. After that, the next showing tries to read it again.
    FFileErrorPending = false;
}
