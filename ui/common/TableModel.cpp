// Rows of cells as a Qt item model.
#include "TableModel.h"

#include <QFont>

#include <algorithm>

// Keeps rows of cells and answers a view's questions about them role by role. SetRows replaces the
// contents inside a model reset and fixes the column count; SetCell then changes single cells
// within that grid and signals each change. Rows may be shorter than the column count: At gives an
// empty cell for what is missing, so data needs no bounds checks of its own.
TableModel::TableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

void TableModel::SetRows(std::vector<Row> Rows, QStringList Header) {
    beginResetModel();
    FRows = std::move(Rows);
    FHeader = std::move(Header);
    FColumns = static_cast<int>(FHeader.size());
    // The widest of the header and the rows decides: a header of 3 names over a row of 5 cells
    // makes 5 columns.
    for (const Row& row : FRows)
        FColumns = std::max(FColumns, static_cast<int>(row.size()));
    endResetModel();
}

const TableModel::Cell& TableModel::At(int Row, int Column) const {
    // Static because At returns a reference, which must stay valid after the call.
    static const Cell Empty;
    if (Row < 0 || Row >= rowCount() || Column < 0)
        return Empty;
    const auto& row = FRows[static_cast<size_t>(Row)];
    return static_cast<size_t>(Column) < row.size() ? row[static_cast<size_t>(Column)] : Empty;
}

std::vector<mvs::TCsvRow> TableModel::CsvRows() const {
    std::vector<mvs::TCsvRow> rows;
    if (!FHeader.isEmpty()) {
        mvs::TCsvRow header;
        for (const QString& caption : FHeader)
            header.push_back(caption.toStdString());
        rows.push_back(std::move(header));
    }
    for (const Row& row : FRows) {
        mvs::TCsvRow cells;
        for (const Cell& cell : row)
            cells.push_back(cell.Text.toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

int TableModel::rowCount(const QModelIndex& Parent) const {
    // A valid parent is a cell, and the cells of a table have no children; a nonzero count here
    // would make it a tree.
    return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TableModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FColumns;
}

QVariant TableModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid())
        return {};
    const Cell& cell = At(Index.row(), Index.column());
    switch (Role) {
    case Qt::DisplayRole:
        return cell.Text;
    case Qt::AccessibleTextRole:
        return cell.Spoken.isEmpty() ? cell.Text : cell.Spoken;
    case Qt::ToolTipRole:
        return cell.ToolTip.isEmpty() ? QVariant() : QVariant(cell.ToolTip);
    case Qt::BackgroundRole:
        return cell.Background ? QVariant(*cell.Background) : QVariant();
    case Qt::ForegroundRole:
        return cell.Foreground ? QVariant(*cell.Foreground) : QVariant();
    case Qt::FontRole:
        if (cell.Bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Without flags set the answer is empty, which leaves the alignment to the view.
        return cell.Alignment ? QVariant(int(cell.Alignment)) : QVariant();
    default:
        return {};
    }
}

QVariant TableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 && Section < FHeader.size())
        return FHeader[Section];
    return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void TableModel::SetCell(int Row, int Column, Cell Value) {
    if (Row < 0 || Row >= rowCount() || Column < 0 || Column >= FColumns)
        return;
    auto& row = FRows[static_cast<size_t>(Row)];
    // A short row grows just far enough: with 2 cells and Column 4 it becomes 5 long, cells 2 and
    // 3 being empty.
    if (row.size() <= static_cast<size_t>(Column))
        row.resize(static_cast<size_t>(Column) + 1);
    row[static_cast<size_t>(Column)] = std::move(Value);
    emit dataChanged(index(Row, Column), index(Row, Column));
}
