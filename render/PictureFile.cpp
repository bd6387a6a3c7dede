// Picture files: the format from the file name, one painting into PNG, SVG or PDF.
#include "PictureFile.h"

#include "Texts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace mvs {

namespace {

// 256 million pixels: a gigabyte of image memory.
constexpr qint64 MaxImagePixels = 256LL * 1024 * 1024;

bool Fail(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

QString ReasonOf(const QFileDevice& Device) {
    return Device.error() == QFileDevice::NoError ? QString() : Device.errorString();
}

// Hands every byte on to File, unbuffered, in chunks of its own, or fails: Qt's file takes a write that a
// full disk cut short without an error (its next write tells why), and the SVG and PDF writers do not look at
// the count.
class TWholeWrites final : public QIODevice {
  public:
    explicit TWholeWrites(QFileDevice& File) : File(File) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // Writes what is still held; false when any byte did not reach the file.
    bool Finish() {
        Pass();
        return !Failure;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Length) override {
        if (Failure)
            return -1;
        Held.append(Data, Length);
        if (Held.size() >= ChunkSize)
            Pass();
        return Failure ? -1 : Length;
    }

  private:
    static constexpr qsizetype ChunkSize = 64 * 1024;

    void Pass() {
        for (qint64 done = 0; !Failure && done < Held.size();) {
            const qint64 written = File.write(Held.constData() + done, Held.size() - done);
            Failure = written <= 0;
            done += written;
        }
        Held.clear();
    }

    QFileDevice& File;
    QByteArray Held;
    bool Failure = false;
};

// Writes FileName through Write: into a new file beside it, renamed over it only when every byte is written
// and on disk, so a failure (a full disk) leaves the old file as it was and nothing else behind. A device
// or a pipe (/dev/full, say) cannot be replaced by a renamed file: there the bytes go straight in and a
// failed write is reported all the same.
bool WritePictureFile(const QString& FileName, const std::function<bool(QIODevice&)>& Write, QString* Error) {
    const QFileInfo target(FileName);
    const bool special = target.exists() && !target.isFile() && !target.isDir();
    QSaveFile replacement(FileName);
    QFile direct(FileName);
    QFileDevice& file = special ? static_cast<QFileDevice&>(direct) : replacement;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(Error, CannotWriteText(FileName, ReasonOf(file)));
    TWholeWrites whole(file);
    // An unfinished replacement is removed with its QSaveFile. The reason is taken before closing, which
    // would clear it.
    if (!Write(whole) || !whole.Finish() || file.error() != QFileDevice::NoError)
        return Fail(Error, CannotWriteText(FileName, ReasonOf(file)));
    if (special) {
        direct.close();
        return direct.error() == QFileDevice::NoError ||
               Fail(Error, CannotWriteText(FileName, ReasonOf(file)));
    }
    // The replacement goes to disk before it is renamed; QSaveFile's own sync does not tell a failure.
    if (::fsync(replacement.handle()) != 0)
        return Fail(Error, CannotWriteText(FileName, QString::fromLocal8Bit(std::strerror(errno))));
    return replacement.commit() || Fail(Error, CannotWriteText(FileName, ReasonOf(file)));
}

bool WriteSvg(QIODevice& Device, const QString& FileName, const QSize& Size, const TPaintPicture& Paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&Device);
    svg.setSize(Size);
    svg.setViewBox(QRect(QPoint(0, 0), Size));
    // Millimetres that make one picture pixel one CSS pixel.
    svg.setResolution(96);
    svg.setTitle(QFileInfo(FileName).completeBaseName());
    svg.setDescription(ProgramTitle);
    QPainter canvas;
    if (!canvas.begin(&svg))
        return false;
    Paint(canvas);
    return canvas.end();
}

// Viewers refuse pages past 200 inches (14 400 units of the PDF reference), and a long run at a large scale
// is far wider: such a picture goes on pages of at most that size, left to right, then top to bottom.
constexpr int MaxPdfPageSide = 14400;

bool WritePdf(QIODevice& Device, const QString& FileName, const QSize& Size, const TPaintPicture& Paint) {
    QPdfWriter pdf(&Device);
    // One pixel of the picture to one point of a page of its size, or of a part of it.
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QFileInfo(FileName).completeBaseName());
    pdf.setCreator(ProgramTitle);
    const auto pageOf = [](int From, int Whole) { return std::min(MaxPdfPageSide, Whole - From); };
    pdf.setPageSize(QPageSize(QSizeF(pageOf(0, Size.width()), pageOf(0, Size.height())), QPageSize::Point,
                              QString(), QPageSize::ExactMatch));
    QPainter canvas;
    if (!canvas.begin(&pdf))
        return false;
    bool first = true;
    for (int top = 0; top < std::max(1, Size.height()); top += MaxPdfPageSide)
        for (int left = 0; left < std::max(1, Size.width()); left += MaxPdfPageSide) {
            const QSize page(pageOf(left, Size.width()), pageOf(top, Size.height()));
            if (!first) {
                pdf.setPageSize(QPageSize(QSizeF(page), QPageSize::Point, QString(), QPageSize::ExactMatch));
                if (!pdf.newPage())
                    return false;
            }
            first = false;
            canvas.save();
            canvas.setClipRect(QRect(QPoint(0, 0), page));
            canvas.translate(-left, -top);
            Paint(canvas);
            canvas.restore();
        }
    return canvas.end();
}

// Encoded in memory first: libpng reports a failed write on standard error by itself, beside our own
// message, so only whole bytes go to the file.
bool SavePng(const QString& FileName, const QImage& Image, QString* Error) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "PNG");
    if (!writer.write(Image))
        return Fail(Error, CannotWriteText(FileName, writer.errorString()));
    const QByteArray& bytes = encoded.data();
    return WritePictureFile(
        FileName, [&bytes](QIODevice& Device) { return Device.write(bytes) == bytes.size(); }, Error);
}

} // namespace

QString CannotWriteText(const QString& FileName, const QString& Reason) {
    const QString text = QCoreApplication::translate("PictureFile", "Не удалось записать файл %1")
                             .arg(QDir::toNativeSeparators(FileName));
    return Reason.isEmpty() ? text : text + ": " + Reason;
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
            return Fail(Error, QCoreApplication::translate(
                                   "PictureFile",
                                   "Рисунок слишком велик для PNG: %1 × %2. Сохраните его в SVG или PDF.")
                                   .arg(Size.width())
                                   .arg(Size.height()));
        return SavePng(FileName, image, Error);
    }
    case TPictureFormat::Svg:
        return WritePictureFile(
            FileName, [&](QIODevice& Device) { return WriteSvg(Device, FileName, Size, Paint); }, Error);
    case TPictureFormat::Pdf:
        return WritePictureFile(
            FileName, [&](QIODevice& Device) { return WritePdf(Device, FileName, Size, Paint); }, Error);
    case TPictureFormat::None:
        break;
    }
    return Fail(Error,
                QCoreApplication::translate("PictureFile", "Рисунок сохраняется в файл PNG, SVG или PDF: %1")
                    .arg(QDir::toNativeSeparators(FileName)));
}

bool SavePdfPages(const QString& FileName, const QSize& Size, int Pages, const TPaintPage& Paint,
                  QString* Error) {
    const auto write = [&](QIODevice& Device) {
        QPdfWriter pdf(&Device);
        pdf.setResolution(72);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QFileInfo(FileName).completeBaseName());
        pdf.setCreator(ProgramTitle);
        pdf.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
        QPainter canvas;
        if (!canvas.begin(&pdf))
            return false;
        for (int k = 0; k < std::max(1, Pages); ++k) {
            if (k > 0 && !pdf.newPage())
                return false;
            canvas.save();
            Paint(canvas, k);
            canvas.restore();
        }
        return canvas.end();
    };
    return WritePictureFile(FileName, write, Error);
}

bool SaveImagePicture(const QString& FileName, const QImage& Image, QString* Error) {
    if (Image.isNull())
        return Fail(Error, QCoreApplication::translate("PictureFile", "Нет изображения для сохранения"));
    if (PictureFormatOf(FileName) == TPictureFormat::Png)
        return SavePng(FileName, Image, Error);
    return SavePicture(
        FileName, Image.size(), [&Image](QPainter& Canvas) { Canvas.drawImage(0, 0, Image); }, Error);
}

} // namespace mvs
