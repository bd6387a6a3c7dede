// Saving pictures and tables: the format from the file name, one painting into PNG, SVG or PDF, CSV files.
#include "PictureExport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStyle>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QToolButton>

const char* const PictureFilters = "Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)";
const char* const TableFilters = "Таблица CSV (*.csv)";
const char* const SavePictureText = "Сохранить изображение…";
const char* const SaveTableText = "Сохранить таблицу…";

namespace {

const char* const PictureCreator = "Моделирование МВС";
// 256 million pixels: a gigabyte of image memory.
constexpr qint64 MaxImagePixels = 256LL * 1024 * 1024;

QString CannotWrite(const QString& FileName) {
    return "Не удалось записать файл " + QDir::toNativeSeparators(FileName);
}

bool Fail(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

bool SaveSvg(const QString& FileName, const QSize& Size, const TPaintPicture& Paint, QString* Error) {
    QSvgGenerator svg;
    svg.setFileName(FileName);
    svg.setSize(Size);
    svg.setViewBox(QRect(QPoint(0, 0), Size));
    // Millimetres that make one picture pixel one CSS pixel.
    svg.setResolution(96);
    svg.setTitle(QFileInfo(FileName).completeBaseName());
    svg.setDescription(PictureCreator);
    QPainter canvas;
    if (!canvas.begin(&svg))
        return Fail(Error, CannotWrite(FileName));
    Paint(canvas);
    canvas.end();
    // The generator says nothing of a failed write; an empty file tells.
    return QFileInfo(FileName).size() > 0 || Fail(Error, CannotWrite(FileName));
}

bool SavePdf(const QString& FileName, const QSize& Size, const TPaintPicture& Paint, QString* Error) {
    QPdfWriter pdf(FileName);
    // One pixel of the picture to one point of a page exactly its size.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QFileInfo(FileName).completeBaseName());
    pdf.setCreator(PictureCreator);
    QPainter canvas;
    if (!canvas.begin(&pdf))
        return Fail(Error, CannotWrite(FileName));
    Paint(canvas);
    if (!canvas.end())
        return Fail(Error, CannotWrite(FileName));
    return true;
}

QString AskFileName(QWidget* Parent, const QString& Caption, const QString& SuggestedName,
                    const QString& Filters) {
    QString filter;
    const QString name = QFileDialog::getSaveFileName(Parent, Caption, SuggestedName, Filters, &filter);
    return SaveFileName(name, Filters, filter);
}

} // namespace

TPictureFormat PictureFormatOf(const QString& FileName) {
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == "png")
        return TPictureFormat::Png;
    if (suffix == "svg")
        return TPictureFormat::Svg;
    if (suffix == "pdf")
        return TPictureFormat::Pdf;
    return TPictureFormat::None;
}

QImage PaintedImage(const QSize& Size, const TPaintPicture& Paint) {
    // A long run at a large scale is wider than any image memory can hold; SVG and PDF take it whole.
    if (static_cast<qint64>(Size.width()) * Size.height() > MaxImagePixels)
        return {};
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    Paint(canvas);
    return image;
}

bool SavePicture(const QString& FileName, const QSize& Size, const TPaintPicture& Paint, QString* Error) {
    switch (PictureFormatOf(FileName)) {
    case TPictureFormat::Png: {
        const QImage image = PaintedImage(Size, Paint);
        if (image.isNull())
            return Fail(Error, "Рисунок слишком велик для PNG: " + QString::number(Size.width()) + " × " +
                                   QString::number(Size.height()) + ". Сохраните его в SVG или PDF.");
        return image.save(FileName, "PNG") || Fail(Error, CannotWrite(FileName));
    }
    case TPictureFormat::Svg:
        return SaveSvg(FileName, Size, Paint, Error);
    case TPictureFormat::Pdf:
        return SavePdf(FileName, Size, Paint, Error);
    case TPictureFormat::None:
        break;
    }
    return Fail(Error, "Рисунок сохраняется в файл PNG, SVG или PDF: " + QDir::toNativeSeparators(FileName));
}

bool SaveWidgetPicture(const QString& FileName, QWidget* Widget, QString* Error) {
    return SavePicture(
        FileName, Widget->size(), [Widget](QPainter& Canvas) { Widget->render(&Canvas); }, Error);
}

bool SaveImagePicture(const QString& FileName, const QImage& Image, QString* Error) {
    if (Image.isNull())
        return Fail(Error, "Нет изображения для сохранения");
    if (PictureFormatOf(FileName) == TPictureFormat::Png)
        return Image.save(FileName, "PNG") || Fail(Error, CannotWrite(FileName));
    return SavePicture(
        FileName, Image.size(), [&Image](QPainter& Canvas) { Canvas.drawImage(0, 0, Image); }, Error);
}

std::vector<TCsvRow> TableRows(const QTableWidget& Table, bool HeaderInFirstRow) {
    std::vector<TCsvRow> rows;
    if (!HeaderInFirstRow) {
        TCsvRow header;
        for (int c = 0; c < Table.columnCount(); ++c) {
            const QTableWidgetItem* item = Table.horizontalHeaderItem(c);
            header.push_back(item ? item->text().toStdString() : std::to_string(c + 1));
        }
        rows.push_back(header);
    }
    for (int r = 0; r < Table.rowCount(); ++r) {
        TCsvRow row;
        for (int c = 0; c < Table.columnCount(); ++c) {
            const QTableWidgetItem* item = Table.item(r, c);
            row.push_back(item ? item->text().toStdString() : std::string());
        }
        rows.push_back(row);
    }
    return rows;
}

bool SaveTable(const QString& FileName, const std::vector<TCsvRow>& Rows, QString* Error) {
    return WriteCsvFile(QFile::encodeName(FileName).toStdString(), Rows) ||
           Fail(Error, CannotWrite(FileName));
}

QString SaveFileName(const QString& Name, const QString& Filters, const QString& SelectedFilter) {
    if (Name.isEmpty())
        return Name;
    const QRegularExpression suffixes(R"(\(\*\.([A-Za-z0-9]+)\))");
    const QString suffix = QFileInfo(Name).suffix().toLower();
    for (const QRegularExpressionMatch& match : suffixes.globalMatch(Filters))
        if (!suffix.isEmpty() && match.captured(1).toLower() == suffix)
            return Name;
    const QRegularExpressionMatch chosen = suffixes.match(SelectedFilter);
    return chosen.hasMatch() ? Name + "." + chosen.captured(1) : Name;
}

QString AskPictureFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, "Сохранить изображение", SuggestedName, PictureFilters);
}

QString AskTableFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, "Сохранить таблицу", SuggestedName, TableFilters);
}

void ReportSaveError(QWidget* Parent, const QString& Error) {
    QMessageBox::warning(Parent, "Ошибка", Error, QMessageBox::Ok);
}

QAction* MakeSaveAction(QWidget* Owner, const QString& Text, const QString& ObjectName) {
    // A table is saved under a table glyph, so two save buttons side by side tell apart.
    const QStyle::StandardPixmap glyph =
        Text == SaveTableText ? QStyle::SP_FileDialogDetailedView : QStyle::SP_DialogSaveButton;
    auto* action = new QAction(Owner->style()->standardIcon(glyph), Text, Owner);
    action->setObjectName(ObjectName);
    action->setToolTip(Text);
    action->setStatusTip(Text);
    return action;
}

QToolButton* MakeSaveButton(QWidget* Parent, QAction* Action, const QString& ObjectName) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(ObjectName);
    button->setDefaultAction(Action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(Action->toolTip());
    return button;
}

void AddToContextMenu(QWidget* Target, QAction* Action) {
    Target->setContextMenuPolicy(Qt::ActionsContextMenu);
    Target->addAction(Action);
}
