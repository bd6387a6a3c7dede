// One run as a lab report for print: A4 pages built as a text document with the printed time diagram in it.
#pragma once

#include "RunTables.h"
#include "TimeDiagramPainter.h"

#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextDocument;

namespace mvs {

class TDiagramObject;

// The configuration, the time diagram in the print look, the loads, the node table, the tasks' minimal and
// maximal times and the speedup, in Language. Reads System while it lives.
class TRunReport {
  public:
    TRunReport(const TDecisionSystem& System, const TRunTables& Tables, const TDiagramOptions& Options,
               TLanguage Language);
    ~TRunReport();
    TRunReport(const TRunReport&) = delete;
    TRunReport& operator=(const TRunReport&) = delete;

    // An A4 page in points, and how many the report takes.
    static QSizeF PageSize();
    int PageCount() const;
    // Page 0.. with its top-left corner at (0, 0), one unit a point.
    void PaintPage(QPainter& Canvas, int Page) const;
    // The report's words, the diagram as one object character.
    QString PlainText() const;

  private:
    std::unique_ptr<TDiagramObject> Diagram;
    std::unique_ptr<QTextDocument> Document;
};

// Writes the report as PDF, or, for a .svg name, as one SVG with the pages one below another; as
// SavePicture writes (beside the file, then renamed over it). False with Error set on failure.
bool SaveRunReport(const QString& FileName, const TRunReport& Report, QString* Error = nullptr);

} // namespace mvs
