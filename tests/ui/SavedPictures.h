// Opening saved pictures and tables again: PNG as an image, SVG parsed and drawn, PDF by its structure
// and, where pdftoppm is installed, rendered; CSV read after RFC 4180.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

// Empty when File is an SVG document of viewBox Size that draws; else what is wrong.
inline QString SvgProblem(const QString& File, QSize Size) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot open " + File;
    QXmlStreamReader xml(&file);
    bool svg = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))
            svg = true;
    if (xml.hasError())
        return "not well-formed XML: " + xml.errorString();
    if (!svg)
        return "no svg element";
    QSvgRenderer renderer(File);
    if (!renderer.isValid())
        return "QSvgRenderer rejects it";
    if (renderer.viewBox() != QRect(QPoint(0, 0), Size))
        return QString("viewBox %1 x %2").arg(renderer.viewBox().width()).arg(renderer.viewBox().height());
    return {};
}

// The SVG drawn on an image of its own size.
inline QImage SvgImage(const QString& File, QSize Size) {
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    QSvgRenderer(File).render(&canvas);
    return image;
}

// Empty when File is a one-page PDF of Size points; else what is wrong. With pdftoppm the page is also
// rendered and its size checked.
inline QString PdfProblem(const QString& File, QSize Size) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot open " + File;
    const QByteArray data = file.readAll();
    if (!data.startsWith("%PDF-1."))
        return "no PDF header";
    if (!data.trimmed().endsWith("%%EOF"))
        return "no end of file mark";
    const QString text = QString::fromLatin1(data);
    int pages = 0;
    for (auto it = QRegularExpression(R"(/Type\s*/Page(?!s))").globalMatch(text); it.hasNext(); it.next())
        ++pages;
    if (pages != 1)
        return QString("%1 pages").arg(pages);
    const QRegularExpression box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
    const QRegularExpressionMatch match = box.match(text);
    if (!match.hasMatch())
        return "no MediaBox";
    if (qRound(match.captured(1).toDouble()) != Size.width() ||
        qRound(match.captured(2).toDouble()) != Size.height())
        return "MediaBox " + match.captured(1) + " x " + match.captured(2);
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const TTempFolder dir;
    QProcess render;
    render.start(pdftoppm,
                 {"-png", "-r", "72", "-singlefile", File, QString::fromStdString(dir.File("page"))});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return "pdftoppm fails: " + QString::fromLocal8Bit(render.readAllStandardError());
    const QImage page(QString::fromStdString(dir.File("page.png")));
    if (page.size() != Size)
        return QString("page renders %1 x %2").arg(page.width()).arg(page.height());
    return {};
}

// The cells of a CSV file: quoted fields with doubled quotes, rows ended by CR LF. Empty when the file
// does not end its last row or leaves a quote open.
inline std::vector<std::vector<std::string>> ReadCsvFile(const QString& File) {
    QFile file(File);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            row.push_back(cell);
            cell.clear();
        } else if (!quoted && crlf) {
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    if (quoted || !row.empty() || !cell.empty())
        return {};
    return rows;
}

// The pixels of Image that are not grey (channels more than a smoothing's worth apart): a picture for a
// black-and-white printer has none.
inline int ColouredPixels(const QImage& Image) {
    int coloured = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            coloured +=
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 12;
        }
    return coloured;
}
