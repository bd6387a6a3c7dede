// One run as a lab report: a text document in points, the time diagram drawn into it as vectors.
#include "RunReport.h"

#include "DiagramLegend.h"
#include "DiagramObject.h"
#include "PictureFile.h"
#include "Texts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>

namespace mvs {

namespace {

// Lays a run out once, in the constructor, as a single rich-text document, and then paints pages
// of it on demand. The text goes in as HTML in two parts, with the diagram's strips and legend put
// between them through a cursor as object characters that a registered handler serves. The
// document's page is only the text area; the paper's margins are added when a page is painted.
// Saving either hands the pages one by one to a PDF or stacks them in one tall picture.
constexpr double PageMargin = 42; // points round the text
constexpr int ReportFontPixels = 9;
// Ties the object characters to their handler: the number registered with the layout and the one
// in each character's format must be the same.
constexpr int DiagramObjectType = QTextFormat::UserObject + 1;

QString Words(const TMessage& Message, TLanguage Language) {
    return PictureText(Message, Language);
}

QString Escaped(const std::string& Text) {
    return QString::fromStdString(Text).toHtmlEscaped();
}

// A table of the run with its header row first.
QString HtmlTable(const std::vector<TCsvRow>& Rows) {
    // Row 0 gives the header cells, and each row may have its own number of cells. Without rows
    // the result is an empty table element.
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    for (size_t r = 0; r < Rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : Rows[r])
            html += (r == 0 ? QStringLiteral("<th>") : QStringLiteral("<td>")) + Escaped(cell) +
                    (r == 0 ? QStringLiteral("</th>") : QStringLiteral("</td>"));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Both parts are escaped here, so callers pass plain text; markup would show up as written.
QString Line(const QString& Caption, const QString& Value) {
    return QStringLiteral("<p>") + Caption.toHtmlEscaped() + QStringLiteral(" : ") + Value.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace

TRunReport::TRunReport(const TDecisionSystem& System, const TRunTables& Tables,
                       const TDiagramOptions& Options, TLanguage Language)
    : Document(std::make_unique<QTextDocument>()) {
    // The area inside the margins: 595 - 2 * 42 = 511 wide and 842 - 2 * 42 = 758 high.
    const QSizeF text(PageSize().width() - 2 * PageMargin, PageSize().height() - 2 * PageMargin);
    TDiagramOptions diagram = Options;
    // The caller's style and language are overridden in the copy; its other options stand.
    diagram.Style = TPictureStyle::Print;
    diagram.Language = Language;
    Diagram = std::make_unique<TDiagramObject>(System, diagram, text.width());
    QFont font = Document->defaultFont();
    // A size in pixels is taken in document units, here points, whatever the resolution of the
    // device.
    font.setPixelSize(ReportFontPixels);
    Document->setDefaultFont(font);
    // Qt's own margin would narrow the column below the width the diagram was made for.
    Document->setDocumentMargin(0);
    // The model's texts keep their double blanks, which HTML would fold into one.
    Document->setDefaultStyleSheet(
        QStringLiteral("p, td, th { white-space: pre-wrap; } p { margin-top: 0; margin-bottom: 2px; } "
                       "h3 { margin-top: 10px; margin-bottom: 4px; } th, td { padding-left: 4px; "
                       "padding-right: 4px; }"));
    Document->setPageSize(text);
    // The handler has to be known before the object characters go in, since the layout asks it for
    // their size.
    Document->documentLayout()->registerHandler(DiagramObjectType, Diagram.get());

    const auto tr = [Language](const TMessage& Message) { return Words(Message, Language); };
    const auto ticks = [&](long Time) { return QString::number(Time) + tr(TMessageId::TimeUnit); };
    const auto heading = [](const QString& Text) {
        return QStringLiteral("<h3>") + Text.toHtmlEscaped() + QStringLiteral("</h3>");
    };
    QString head =
        QStringLiteral("<h2>") + tr(TMessageId::ReportTitle).toHtmlEscaped() + QStringLiteral("</h2>");
    head += heading(tr(TMessageId::ReportConfigurationCaption));
    head += Line(tr(TMessageId::ProcessorCountCaption), QString::number(Tables.CPUCount));
    head += Line(tr(TMessageId::BusCountCaption), QString::number(Tables.BusCount));
    head += Line(tr(TMessageId::TasksCaption), QString::fromStdString(Tables.TaskListText()));
    head += Line(tr(TMessageId::StrategyCaption), tr(StrategyName(uint8_t(Tables.Strategy))));
    head += Line(tr(TMessageId::TotalTimeCaption), ticks(Tables.TotalTime));
    head += heading(tr(TMessageId::ReportDiagramCaption));
    head += QStringLiteral("<p></p>");
    Document->setHtml(head);

    QTextCursor cursor(Document.get());
    cursor.movePosition(QTextCursor::End);
    for (int strip = 0; strip < Diagram->StripCount(); ++strip) {
        // The first strip goes into the block where the head ends. Each later one gets a block of
        // its own, so a page break can fall between strips.
        if (strip > 0)
            cursor.insertBlock();
        QTextCharFormat object;
        object.setObjectType(DiagramObjectType);
        // One handler serves all the object characters; this number tells it which piece to draw.
        object.setProperty(TDiagramObject::StripProperty, strip);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
    QTextBlockFormat apart;
    apart.setTopMargin(8);
    cursor.insertBlock(apart);
    QTextCharFormat legend;
    legend.setObjectType(DiagramObjectType);
    legend.setProperty(TDiagramObject::StripProperty, TDiagramObject::Legend);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), legend);

    // Collected apart from the head because a second setHtml would replace the document, diagram
    // included.
    QString rest = heading(tr(TMessageId::LoadFactorsCaption));
    rest += HtmlTable(Tables.LoadTable(Language));
    rest += Line(tr(TMessageId::AverageCPULoadCaption),
                 QString::fromStdString(FormatLoad(Tables.CPULoad)) + tr(TMessageId::PercentUnit));
    rest += Line(tr(TMessageId::AverageBusLoadCaption),
                 QString::fromStdString(FormatLoad(Tables.BusLoad)) + tr(TMessageId::PercentUnit));
    rest += heading(tr(TMessageId::ReportTaskTimesCaption));
    rest += HtmlTable(Tables.TaskTimeTable(Language));
    rest +=
        QStringLiteral("<p>") + tr(TMessageId::CanBeSolvedCaption).toHtmlEscaped() + QStringLiteral("</p>");
    rest += Line(tr(TMessageId::OnOneProcessorCaption), ticks(Tables.OneProcessorTime));
    rest += Line(tr(TMessageId::UnlimitedCaption), ticks(Tables.UnlimitedTime));
    // Takes the member to show, so that both figures share the case of a run without Figures,
    // passed on as an empty optional.
    const auto figure = [&](double TTeachingFigures::*Field) {
        return QString::fromStdString(
            FormatFigure(Tables.Figures ? std::optional<double>((*Tables.Figures).*Field) : std::nullopt));
    };
    rest += Line(tr(TMessageId::SpeedupCaption), figure(&TTeachingFigures::Speedup));
    rest += Line(tr(TMessageId::EfficiencyCaption), figure(&TTeachingFigures::Efficiency));
    rest += heading(tr(TMessageId::ReportNodeTableCaption));
    rest += HtmlTable(Tables.NodeTable(Language));
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(rest);
}

// Defined here because the header only declares the two owned types, and deleting them needs their
// full definitions.
TRunReport::~TRunReport() {
    // The layout holds the handler; the document goes first.
    Document.reset();
}

QSizeF TRunReport::PageSize() {
    // A4 is 210 by 297 mm: 210 / 25.4 * 72 is about 595 and 297 / 25.4 * 72 about 842. Whole
    // numbers lose nothing when turned into a QSize.
    return {595, 842};
}

int TRunReport::PageCount() const {
    return Document->pageCount();
}

void TRunReport::PaintPage(QPainter& Canvas, int Page) const {
    const QSizeF text = Document->pageSize();
    Canvas.save();
    Canvas.fillRect(QRectF(QPointF(0, 0), PageSize()), Qt::white);
    // The pages lie one below another in the document, 758 units apart. For page 1 the shift is 42
    // - 758 = -716, which brings document row 758 to y = 42, just under the top margin.
    Canvas.translate(PageMargin, PageMargin - Page * text.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // In document coordinates, as the canvas is already shifted. It keeps lines of the
    // neighbouring pages out of the margins.
    context.clip = QRectF(0, Page * text.height(), text.width(), text.height());
    // The default palette follows the application, whose text may be light on a dark theme, while
    // the page is white.
    context.palette.setColor(QPalette::Text, Qt::black);
    Canvas.setClipRect(context.clip);
    Document->documentLayout()->draw(&Canvas, context);
    Canvas.restore();
}

QString TRunReport::PlainText() const {
    // Each strip, and the legend, is one object replacement character here.
    return Document->toPlainText();
}

bool SaveRunReport(const QString& FileName, const TRunReport& Report, QString* Error) {
    const QSizeF page = TRunReport::PageSize();
    const int pages = Report.PageCount();
    if (PictureFormatOf(FileName) == TPictureFormat::Pdf)
        return SavePdfPages(
            FileName, page.toSize(), pages,
            [&Report](QPainter& Canvas, int Page) { Report.PaintPage(Canvas, Page); }, Error);
    // Three pages make a picture of 595 by 2526.
    return SavePicture(
        FileName, QSize(int(page.width()), int(page.height()) * pages),
        [&](QPainter& Canvas) {
            for (int k = 0; k < pages; ++k) {
                Canvas.save();
                // The step is the full paper height, not the text height that PaintPage uses. The
                // save and restore round it keep the shifts from adding up.
                Canvas.translate(0, k * page.height());
                Report.PaintPage(Canvas, k);
                Canvas.restore();
            }
        },
        Error);
}

} // namespace mvs
