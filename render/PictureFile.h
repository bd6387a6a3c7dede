// Picture files: the format from the file name, one painting into PNG, SVG or PDF.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace mvs {

enum class TPictureFormat { None, Png, Svg, Pdf };

// By the suffix, whatever its case; None for any other.
TPictureFormat PictureFormatOf(const QString& FileName);

// Paints a picture whose top-left corner is (0, 0).
using TPaintPicture = std::function<void(QPainter&)>;

// The picture of Size as an image, on a transparent ground (Paint fills what it wants filled); a null
// image when it would need more than a gigabyte.
QImage PaintedImage(const QSize& Size, const TPaintPicture& Paint);

// Paints the picture of Size into FileName in the format of its suffix: PNG pixel for pixel as
// PaintedImage, SVG and PDF as vectors of the same size (one pixel to one point in PDF). False with
// Error set when the suffix names no format, the picture is too large for PNG or the file cannot be
// written. The picture is written beside FileName and renamed over it once whole, so a failure leaves an
// old file as it was and no other file; a device such as /dev/full is written straight into.
bool SavePicture(const QString& FileName, const QSize& Size, const TPaintPicture& Paint,
                 QString* Error = nullptr);

// Paints page k (0..Pages - 1), its top-left corner at (0, 0).
using TPaintPage = std::function<void(QPainter&, int)>;

// A PDF of Pages pages of Size points each, written as SavePicture writes; false with Error set on failure.
bool SavePdfPages(const QString& FileName, const QSize& Size, int Pages, const TPaintPage& Paint,
                  QString* Error = nullptr);

// A picture already made (the 3D chart's image): PNG as it is, SVG and PDF with the image inside; written
// as SavePicture writes.
bool SaveImagePicture(const QString& FileName, const QImage& Image, QString* Error = nullptr);

// "Не удалось записать файл …", the error of a file that cannot be written, with the system's reason after a
// colon when there is one.
QString CannotWriteText(const QString& FileName, const QString& Reason = {});

} // namespace mvs
