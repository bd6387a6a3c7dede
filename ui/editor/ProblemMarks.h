// How the editor shows the rules a task graph breaks, alike on the canvas and in the tables and the list.
#pragma once

#include "EditableGraph.h"
#include "Translation.h"

#include <QColor>
#include <QStringList>

#include <map>

// The red of a broken rule on the black canvas.
inline const QColor ProblemColour(255, 64, 64);
// The same red, darker, on the light ground of the tables and the list.
inline const QColor RemarkColour = ProblemColour.darker(130);

// The marks of every node a problem concerns, by node id, in the windows' language.
inline std::map<int, QStringList> ProblemMarks(const mvs::TEditorAnalysis& Analysis) {
    std::map<int, QStringList> marks;
    for (const mvs::TEditorProblem& problem : Analysis.Problems)
        for (int id : problem.Nodes)
            marks[id] << ModelText(problem.Mark);
    return marks;
}
