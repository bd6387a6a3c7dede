// The table "Дуги": each arc's ends by their numbers and its volume, in the order the task file lists them.
#pragma once

#include "EditableGraph.h"
#include "GraphTableModel.h"

#include <functional>
#include <utility>

class ArcTableModel : public GraphTableModel {
    Q_OBJECT
  public:
    // What a volume typed in does: the window's edit of the arc, refused as on the canvas.
    using TSetVolume = std::function<bool(int From, int To, long long Volume)>;

    ArcTableModel(const mvs::TEditableGraph& Graph, TSetVolume SetVolume, QStringList Header,
                  QObject* Parent = nullptr);

    // The arc of a row (its ends' ids); the row of an arc, -1 for none.
    std::pair<int, int> ArcAt(int Row) const;
    int RowOf(std::pair<int, int> Arc) const;

  protected:
    TRows ReadRows() override;
    bool SetValue(int Row, long long Value) override;

  private:
    const mvs::TEditableGraph& FGraph;
    TSetVolume FSetVolume;
    std::vector<std::pair<int, int>> FArcs;
};
