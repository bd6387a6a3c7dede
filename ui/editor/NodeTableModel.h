// The table "Узлы": each node's number and time, the numbers of the critical path bold, of a broken rule red.
#pragma once

#include "EditableGraph.h"
#include "GraphTableModel.h"

#include <functional>

class NodeTableModel : public GraphTableModel {
    Q_OBJECT
  public:
    // What a time typed in does: the window's edit of the node, refused as on the canvas.
    using TSetTime = std::function<bool(int Id, long long Time)>;

    NodeTableModel(const mvs::TEditableGraph& Graph, const mvs::TEditorAnalysis& Analysis, TSetTime SetTime,
                   QStringList Header, QObject* Parent = nullptr);

    // The node of a row; the row of a node, -1 for none.
    int IdAt(int Row) const;
    int RowOf(int Id) const;

  protected:
    TRows ReadRows() override;
    bool SetValue(int Row, long long Value) override;

  private:
    const mvs::TEditableGraph& FGraph;
    const mvs::TEditorAnalysis& FAnalysis;
    TSetTime FSetTime;
    std::vector<int> FIds;
};
