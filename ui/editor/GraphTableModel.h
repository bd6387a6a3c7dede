// The base of the task editor's two tables: rows read from the task graph being edited, one column of
// numbers typed in.
#pragma once

#include "TableModel.h"

class GraphTableModel : public TableModel {
    Q_OBJECT
  public:
    // Header names the columns; the numbers in ValueColumn are edited.
    GraphTableModel(QStringList Header, int ValueColumn, QObject* Parent = nullptr);

    // Reads the rows again from the graph. Only a change in their count resets the views: an edit of a
    // number keeps the selection and the editor open in the cell.
    void GraphChanged();

    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;

  protected:
    // The rows as the graph stands, the number of each row's ValueColumn among them.
    struct TRows {
        std::vector<Row> Cells;
        std::vector<int> Values;
    };
    virtual TRows ReadRows() = 0;
    // A cell of plain text.
    static Cell Plain(const QString& Text) {
        Cell cell;
        cell.Text = Text;
        return cell;
    }
    // Makes the edit of Row's number; false when it is refused.
    virtual bool SetValue(int Row, long long Value) = 0;

  private:
    QStringList FHeader;
    int FValueColumn;
    std::vector<int> FValues;
};
