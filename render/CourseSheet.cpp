// A student's sheet as PDF: the task on the first page, the questions and the table to fill in on the second.
#include "CourseSheet.h"

#include "Grading.h"
#include "GraphPainter.h"
#include "PictureFile.h"
#include "TaskFileWriter.h"
#include "Texts.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace mvs {

namespace {

// Device pixels at this resolution are the screen's, so the graph is drawn as the window draws it.
constexpr int SheetResolution = 96;
// Heights are in device pixels: at 96 per inch, 22 pixels are about 5.8 mm on paper.
constexpr int LineHeight = 22;
constexpr int CellHeight = 18;

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

QString Words(const TMessage& Message, TLanguage Language) {
    return Q(Text(Message, Language));
}

// Takes the graph's font as its base, so captions and picture share a family. The size is in
// points and so scales with the device's resolution, while the layout counts pixels.
QFont SheetFont(int Points, bool Bold = false) {
    QFont font = DrawGraphFont();
    font.setPointSize(Points);
    font.setBold(Bold);
    return font;
}

// A row of cells of equal width from Left, texts centred; Y is the row's top.
void DrawCells(QPainter& Canvas, int Left, int Y, int Width, const std::vector<QString>& Texts,
               int Height = CellHeight) {
    for (size_t k = 0; k < Texts.size(); ++k) {
        // A one-pixel outline reaches one pixel past the rectangle on the right, so neighbouring
        // cells share their border line.
        const QRect cell(Left + static_cast<int>(k) * Width, Y, Width, Height);
        Canvas.drawRect(cell);
        Canvas.drawText(cell, Qt::AlignCenter, Texts[k]);
    }
}

// The node count, the volume matrix and the node times as the task file holds them.
int DrawMatrix(QPainter& Canvas, const TTaskGraph& Graph, int Left, int Top, int Width) {
    // Nodes count from 1: index 0 of the matrix and of Nodes is not read. The corner cell holds n
    // itself.
    const int n = Graph.NodeCount;
    // One column more than nodes, for the row numbers. At a width of 680, 20 nodes give 680 / 21 =
    // 32 pixels, and 30 nodes give 680 / 31 = 21.
    const int cell = std::min(32, Width / (n + 1));
    // Thirty nodes still fit on the page under the picture.
    const int height = n > 20 ? 15 : CellHeight;
    Canvas.setFont(SheetFont(n > 20 ? 6 : 8));
    std::vector<QString> header{QString::number(n)};
    for (int j = 1; j <= n; ++j)
        header.push_back(QString::number(j));
    DrawCells(Canvas, Left, Top, cell, header, height);
    const TArcMatrix matrix = ArcMatrixOf(Graph);
    int y = Top + height;
    for (int i = 1; i <= n; ++i, y += height) {
        std::vector<QString> row{QString::number(i)};
        for (int j = 1; j <= n; ++j)
            row.push_back(QString::number(matrix[i][j]));
        DrawCells(Canvas, Left, y, cell, row, height);
    }
    std::vector<QString> times{QStringLiteral("t")};
    for (int j = 1; j <= n; ++j)
        times.push_back(QString::number(Graph.Nodes[j].Time));
    DrawCells(Canvas, Left, y, cell, times, height);
    return y + height;
}

} // namespace

void DrawSheetGraph(QPainter& Canvas, const TTaskGraph& Graph, const QSize& Size, const std::string& Name,
                    TLanguage Language) {
    // Sheets are printed, often in black and white.
    DrawGraphPicture(Graph, Canvas, Size, DrawGraphFont(), TPictureStyle::Print, QString::fromStdString(Name),
                     Language);
}

// Goes through the same drawing call as the PDF's picture, so a change of style there reaches
// both.
QImage SheetGraphImage(const TTaskGraph& Graph, const QSize& Size, const std::string& Name,
                       TLanguage Language) {
    return PaintedImage(Size, [&](QPainter& Canvas) { DrawSheetGraph(Canvas, Graph, Size, Name, Language); });
}

// The buffer writes straight into bytes, which therefore must outlive it.
QByteArray PngBytes(const QImage& Image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, "PNG");
    return bytes;
}

// The painter's y is carried down the page by hand: after each block it grows by the block's
// height, and it starts again at 0 on the second page. A block made taller moves what follows it,
// and nothing here checks for the page's end.
QByteArray CourseSheetPdf(const TVariant& Variant, const TRunTables& Tables, TLanguage Language) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Resolution, page size and margins are set before the painter opens the document, so the
    // first page already has them.
    writer.setResolution(SheetResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setCreator(QString::fromUtf8(ProgramTitle));
    writer.setTitle(Words(TMessage(TMessageId::SheetTitle, {Variant.Student.Id}), Language));
    QPainter canvas(&writer);
    // Read after those settings, because it depends on them: 210 mm less two margins of 15 mm is
    // 180 mm, about 680 pixels.
    const int width = writer.width();
    const TStudent& student = Variant.Student;

    canvas.setFont(SheetFont(16, true));
    int y = 0;
    // A student without a name gets the id alone, with no dash after it.
    const QString title = Words(TMessage(TMessageId::SheetTitle, {student.Id}), Language) +
                          (student.Name.empty() ? QString() : QStringLiteral(" — ") + Q(student.Name));
    canvas.drawText(QRect(0, y, width, 2 * LineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    y += 2 * LineHeight;
    canvas.setFont(SheetFont(11));
    const TMessage strategy = StrategyName(static_cast<uint8_t>(Variant.Strategy));
    canvas.drawText(
        QRect(0, y, width, 2 * LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        Words(TMessage(TMessageId::SheetConfiguration, {Variant.Cpus, Variant.Buses, strategy}), Language));
    y += 2 * LineHeight;
    canvas.setFont(SheetFont(11, true));
    canvas.drawText(QRect(0, y, width, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    Words(TMessage(TMessageId::SheetGraph), Language));
    y += LineHeight;
    const QSize picture(width, 320);
    // DrawSheetGraph draws from (0, 0), so the origin is moved to y. The restore takes back the
    // shift along with any pen or font changed on the way.
    canvas.save();
    canvas.translate(0, y);
    DrawSheetGraph(canvas, Variant.Graph, picture, VariantTaskFileName(student), Language);
    canvas.restore();
    y += picture.height() + LineHeight;
    // Smaller than the other captions: the English one is long.
    canvas.setFont(SheetFont(10, true));
    canvas.setPen(Qt::black);
    canvas.drawText(QRect(0, y, width, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    Words(TMessage(TMessageId::SheetMatrix, {VariantTaskFileName(student)}), Language));
    y += LineHeight;
    DrawMatrix(canvas, Variant.Graph, 0, y, width);

    writer.newPage();
    y = 0;
    canvas.setFont(SheetFont(14, true));
    canvas.drawText(QRect(0, y, width, 2 * LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    Words(TMessage(TMessageId::SheetQuestions), Language) + QStringLiteral(" — ") +
                        Q(student.Id));
    y += 2 * LineHeight;
    canvas.setFont(SheetFont(11));
    for (TMessageId question :
         {TMessageId::SheetDrawDiagram, TMessageId::SheetTotalTime, TMessageId::SheetLoads}) {
        canvas.drawText(QRect(0, y, width, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        Words(TMessage(question), Language));
        y += LineHeight;
    }
    canvas.setFont(SheetFont(9));
    std::vector<QString> devices, blanks;
    // Processors first, then buses, so the row has Cpus + Buses columns.
    for (int p = 1; p <= Variant.Cpus; ++p)
        devices.push_back(Words(TMessage(TMessageId::LogProcessor, {p}), Language));
    for (int b = 1; b <= Variant.Buses; ++b)
        devices.push_back(Words(TMessage(TMessageId::LogBus, {b}), Language));
    // As many empty texts as devices, which draws an empty cell under each name to write in.
    blanks.resize(devices.size());
    // With 8 devices and a width of 680 a cell is 85 pixels, with 3 it stays at 110. The inner
    // maximum keeps the divisor from being 0.
    const int deviceWidth = std::min(110, width / std::max<int>(1, static_cast<int>(devices.size())));
    DrawCells(canvas, 0, y, deviceWidth, devices);
    DrawCells(canvas, 0, y + CellHeight, deviceWidth, blanks);
    // Two rows were drawn; the third height is the space below them.
    y += 3 * CellHeight;
    canvas.setFont(SheetFont(11));
    const QRect tableTitle(0, y, width, 2 * LineHeight);
    canvas.drawText(tableTitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                    Words(TMessage(TMessageId::SheetNodeTable, {std::string("answer.csv")}), Language));
    y += 2 * LineHeight + 4;
    canvas.setFont(SheetFont(9));
    // The same template the pack writes as answer.csv, so the printed table and the file have the
    // same rows.
    const std::vector<TCsvRow> table = AnswerTemplate(Tables);
    // Laid out for five columns; a sixth would run past the right edge.
    const int cell = width / 5;
    for (const TCsvRow& row : table) {
        std::vector<QString> cells;
        for (const std::string& c : row)
            cells.push_back(Q(c));
        DrawCells(canvas, 0, y, cell, cells);
        y += CellHeight;
    }
    // Finishes the PDF while bytes can still take its closing part. Left to the painter's
    // destructor, this would happen only after the return value is formed.
    canvas.end();
    return bytes;
}

} // namespace mvs
