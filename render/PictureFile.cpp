// Picture files: the format from the file name, one painting into PNG, SVG or PDF.
#include "PictureFile.h"

#include "Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace mvs {

namespace {

// 256 million pixels: a gigabyte of image memory.
constexpr qint64 MaxImagePixels = 256LL * 1024 * 1024;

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
    svg.setDescription(ProgramTitle);
    QPainter canvas;
    if (!canvas.begin(&svg))
        return Fail(Error, CannotWriteText(FileName));
    Paint(canvas);
    canvas.end();
    // The generator says nothing of a failed write; an empty file tells.
    return QFileInfo(FileName).size() > 0 || Fail(Error, CannotWriteText(FileName));
}

bool SavePdf(const QString& FileName, const QSize& Size, const TPaintPicture& Paint, QString* Error) {
    QPdfWriter pdf(FileName);
    // One pixel of the picture to one point of a page exactly its size.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QFileInfo(FileName).completeBaseName());
    pdf.setCreator(ProgramTitle);
    QPainter canvas;
    if (!canvas.begin(&pdf))
        return Fail(Error, CannotWriteText(FileName));
    Paint(canvas);
    if (!canvas.end())
        return Fail(Error, CannotWriteText(FileName));
    return true;
}

} // namespace

QString CannotWriteText(const QString& FileName) {
    return "Не удалось записать файл " + QDir::toNativeSeparators(FileName);
}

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
        return image.save(FileName, "PNG") || Fail(Error, CannotWriteText(FileName));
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

bool SaveImagePicture(const QString& FileName, const QImage& Image, QString* Error) {
    if (Image.isNull())
        return Fail(Error, "Нет изображения для сохранения");
    if (PictureFormatOf(FileName) == TPictureFormat::Png)
        return Image.save(FileName, "PNG") || Fail(Error, CannotWriteText(FileName));
    return SavePicture(
        FileName, Image.size(), [&Image](QPainter& Canvas) { Canvas.drawImage(0, 0, Image); }, Error);
}

} // namespace mvs
