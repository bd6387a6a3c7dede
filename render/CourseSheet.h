// A student's sheet of a course pack as PDF, and the graph picture the sheet and the quiz show.
#pragma once

#include "CoursePack.h"
#include "Language.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPainter;

namespace mvs {

// The graph picture of the sheet and the quiz, drawn within Size from (0, 0) in the print style, titled with
// the task's Name: the one place that picks the painter and its style.
void DrawSheetGraph(QPainter& Canvas, const TTaskGraph& Graph, const QSize& Size, const std::string& Name,
                    TLanguage Language);

// The graph picture as an image.
QImage SheetGraphImage(const TTaskGraph& Graph, const QSize& Size, const std::string& Name,
                       TLanguage Language);

// An image as PNG bytes.
QByteArray PngBytes(const QImage& Image);

// Two A4 pages: the variant's id and name, the system, the graph picture and the task file's matrix; then
// the questions (the time diagram to draw, the total time, the loads) and the node table to fill in, rows
// from Tables. Words in Language. Qt loads fonts for one painter at a time only: a caller on several threads
// paints (this, SheetGraphImage, a time diagram) under one lock.
QByteArray CourseSheetPdf(const TVariant& Variant, const TRunTables& Tables, TLanguage Language);

} // namespace mvs
