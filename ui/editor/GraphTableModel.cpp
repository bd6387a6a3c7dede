// The editor's tables as Qt item models: each change of the graph told to the views by the model's signals.
#include "GraphTableModel.h"

GraphTableModel::GraphTableModel(QStringList Header, int ValueColumn, QObject* Parent)
    : TableModel(Parent), FHeader(std::move(Header)), FValueColumn(ValueColumn) {
    SetRows({}, FHeader);
}

void GraphTableModel::GraphChanged() {
    TRows rows = ReadRows();
    FValues = std::move(rows.Values);
    if (static_cast<int>(rows.Cells.size()) != rowCount()) {
        SetRows(std::move(rows.Cells), FHeader);
        return;
    }
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            SetCell(row, column, rows.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)]);
}

Qt::ItemFlags GraphTableModel::flags(const QModelIndex& Index) const {
    const Qt::ItemFlags flags = TableModel::flags(Index);
    return Index.isValid() && Index.column() == FValueColumn ? flags | Qt::ItemIsEditable : flags;
}

QVariant GraphTableModel::data(const QModelIndex& Index, int Role) const {
    // A number, not its text: the view writes it as its locale does, and the spin box takes it to edit.
    if (Index.isValid() && Index.column() == FValueColumn &&
        (Role == Qt::DisplayRole || Role == Qt::EditRole) && Index.row() < static_cast<int>(FValues.size()))
        return FValues[static_cast<size_t>(Index.row())];
    return TableModel::data(Index, Role);
}

bool GraphTableModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!Index.isValid() || Index.column() != FValueColumn || Role != Qt::EditRole)
        return false;
    return SetValue(Index.row(), Value.toLongLong());
}
