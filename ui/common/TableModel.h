// The base of every table a window shows: rows of cells with their looks, for a QTableView; export reads the
// same rows.
#pragma once

#include "CsvTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Cell {
        QString Text;
        std::optional<QColor> Background;
        std::optional<QColor> Foreground;
        bool Bold = false;
        QString ToolTip;
        // What a screen reader says for the cell, when it says more than the text (a bold row's meaning).
        QString Spoken;
        Qt::Alignment Alignment = {};
    };
    using Row = std::vector<Cell>;

    explicit TableModel(QObject* Parent = nullptr);

    // Shows Rows in place of what was shown; Header names the columns (none: the views hide their header).
    void SetRows(std::vector<Row> Rows, QStringList Header = {});
    const Cell& At(int Row, int Column) const;
    const std::vector<Row>& Rows() const { return FRows; }
    // The header (when there is one) and every row's texts, as a CSV file holds them.
    std::vector<mvs::TCsvRow> CsvRows() const;

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

  protected:
    // Changes one cell of an editable table and tells the views.
    void SetCell(int Row, int Column, Cell Value);

  private:
    std::vector<Row> FRows;
    QStringList FHeader;
    int FColumns = 0;
};
