// The two looks of a picture: the screen's colours, or greys, hatching and outlines for paper.
#pragma once

#include "DecisionSystem.h"
#include "Language.h"
#include "Message.h"

#include <QColor>
#include <QString>

namespace mvs {

// Print survives a black-and-white printer: a white ground, dark outlines, greys and hatching, a title and
// a legend. Screen is the windows' own look.
enum class TPictureStyle { Screen, Print };

// "Набор задач: … Процессоров: P, шин: B. Стратегия: …", the title of a run's printed pictures.
QString RunTitle(const TDecisionSystem& System, TLanguage Language);

// The grey of task colour k (1..8) on paper, light enough for a black number on it.
QColor PrintTaskGrey(int k);

// The model's text in Language as a QString.
QString PictureText(const TMessage& Message, TLanguage Language);

} // namespace mvs
