// The decision log in the words of the program's windows: one sentence an event, and a tick's state.
#pragma once

#include "CsvTable.h"
#include "DecisionSystem.h"
#include "Language.h"
#include "RunLog.h"
#include "RunTrace.h"

#include <string>
#include <vector>

namespace mvs {

// Every text here is a message of the tables worded in Language.

// "узел 3 задачи T2.dat".
std::string NodeText(const TDecisionSystem& System, int TaskNo, int NodeNo,
                     TLanguage Language = TLanguage::Russian);
// "дуги 1→3 задачи T2.dat": the arc of a transfer, from the sending to the receiving node.
std::string ArcText(const TDecisionSystem& System, int TaskNo, int FromNode, int ToNode,
                    TLanguage Language = TLanguage::Russian);
// One sentence: "Процессор 2 взял узел 3 задачи T2.dat: готовы …; стратегия «…» выбрала большее время".
std::string EventText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& Event,
                      TLanguage Language = TLanguage::Russian);
// The short name of an event kind for tables: "Взят", "Начало", …
std::string EventKindText(TRunEventKind Kind, TLanguage Language = TLanguage::Russian);
// "Такт 7", the line a tick's events stand under.
std::string TickText(int Time, TLanguage Language = TLanguage::Russian);
// "Предварительный проход" or "Основной проход".
std::string PassTitle(bool Preliminary, TLanguage Language = TLanguage::Russian);

// What each processor and bus holds and which nodes are ready or wait for data, one line each.
std::vector<std::string> TickStateText(const TDecisionSystem& System, const TRunTrace& Trace,
                                       const TTickState& State, TLanguage Language = TLanguage::Russian);
// A node as the diagram's selection shows it: its task, node, processor, start, end and input transfers.
std::vector<std::string> NodeDetailText(const TDecisionSystem& System, const TRunTrace& Trace, int TaskNo,
                                        int NodeNo, TLanguage Language = TLanguage::Russian);

// The log as a CSV table with its header: tick, event, processor, bus, task, node, peer node, sentence.
std::vector<TCsvRow> RunLogTable(const TDecisionSystem& System, const TRunLog& Log,
                                 TLanguage Language = TLanguage::Russian);

} // namespace mvs
