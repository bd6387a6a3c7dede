// The decision log in the words of the program's windows.
#include "RunLogText.h"

#include "Texts.h"

namespace mvs {

namespace {

std::string N(int Value) {
    return std::to_string(Value);
}

bool En(TLanguage Language) {
    return Language == TLanguage::English;
}

// The wording in Language: the Russian and its English side by side.
const char* Say(TLanguage Language, const char* Russian, const char* English) {
    return En(Language) ? English : Russian;
}

std::string CPUText(int i, TLanguage L) {
    return Say(L, "Процессор ", "Processor ") + N(i);
}

std::string BusText(int b, TLanguage L) {
    return Say(L, "Шина ", "Bus ") + N(b);
}

// A node's text at the start of a sentence: English begins it with a capital.
std::string Capitalized(std::string Text, TLanguage L) {
    if (En(L) && !Text.empty() && Text[0] >= 'a' && Text[0] <= 'z')
        Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
    return Text;
}

// The value a strategy ranks a candidate by, as the sentence names it.
std::string ValueText(uint8_t Strategy, uint16_t Value, TLanguage L) {
    switch (Strategy) {
    case StrategyMostSuccessors:
        return Say(L, "последователей ", "successors ") + N(Value);
    case StrategyCriticalPath:
        return Value != 0 ? Say(L, "на критическом пути", "on the critical path")
                          : Say(L, "не на критическом пути", "not on the critical path");
    default:
        return Say(L, "время ", "time ") + N(Value);
    }
}

std::string BestText(uint8_t Strategy, TLanguage L) {
    switch (Strategy) {
    case StrategyMinTime:
        return Say(L, "выбрала меньшее время", "chose the shorter time");
    case StrategyMaxTime:
        return Say(L, "выбрала большее время", "chose the longer time");
    case StrategyMostSuccessors:
        return Say(L, "выбрала больше последователей", "chose more successors");
    default:
        return Say(L, "выбрала узел критического пути", "chose a node of the critical path");
    }
}

std::string RuleText(const TDecisionSystem& System, TTakeRule Rule, TLanguage L) {
    const std::string strategy =
        Say(L, "стратегия «", "strategy «") + Translated(StrategyText(System.Strategy()), L) + "» ";
    const std::string order = System.TaskCount() > 1
                                  ? Say(L, "больший номер приоритета задачи, затем больший номер узла",
                                        "the higher task priority number, then the higher node number")
                                  : Say(L, "больший номер узла", "the higher node number");
    switch (Rule) {
    case TTakeRule::Only:
        return Say(L, "другого готового узла нет", "no other node is ready");
    case TTakeRule::BestValue:
        return strategy + BestText(System.Strategy(), L);
    case TTakeRule::TieLastInOrder:
        return strategy +
               Say(L, "нашла равные значения и взяла последний по порядку просмотра (",
                   "found equal values and took the last in the scan order (") +
               order + ")";
    case TTakeRule::NoneCritical:
        return strategy +
               Say(L, "не нашла узлов критического пути и взяла последний по порядку просмотра (",
                   "found no node of the critical path and took the last in the scan order (") +
               order + ")";
    }
    return {};
}

std::string TakeText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e, TLanguage L) {
    const auto seen = Log.Candidates(e);
    std::string text = CPUText(e.CPU, L) + Say(L, " взял ", " took ") +
                       NodeText(System, e.TaskNo, e.NodeNo, L) + ": " + Say(L, "готов", "ready");
    text += seen.size() > 1 && !En(L) ? "ы " : " ";
    for (size_t k = 0; k < seen.size(); ++k) {
        const TTakeCandidate& c = seen[k];
        text += (k == 0 ? "" : ", ") + N(c.NodeNo);
        if (c.TaskNo != e.TaskNo)
            text += Say(L, " задачи ", " of task ") + System.TaskName(c.TaskNo);
        text += " (";
        if (System.TaskCount() > 1)
            text += Say(L, "приоритет ", "priority ") + N(c.TaskNo) + ", ";
        text += ValueText(System.Strategy(), c.Value, L) + ")";
    }
    return text + "; " + RuleText(System, e.Rule, L);
}

// The arc of a transfer event, sender first.
std::string TransferArc(const TDecisionSystem& System, const TRunEvent& e, TLanguage L) {
    return e.Write ? ArcText(System, e.TaskNo, e.NodeNo, e.PeerNodeNo, L)
                   : ArcText(System, e.TaskNo, e.PeerNodeNo, e.NodeNo, L);
}

std::string TicksText(int Ticks, TLanguage L) {
    if (En(L))
        return N(Ticks) + (Ticks == 1 ? " tick" : " ticks");
    const int lastTwo = Ticks % 100, last = Ticks % 10;
    const char* word = lastTwo >= 11 && lastTwo <= 14 ? "тактов"
                       : last == 1                    ? "такт"
                       : last >= 2 && last <= 4       ? "такта"
                                                      : "тактов";
    return N(Ticks) + " " + word;
}

// "запись"/"чтение" of a transfer; "Запись"/"Чтение" to begin a sentence.
const char* DirectionText(bool Write, TLanguage L) {
    return Write ? Say(L, "запись", "the write") : Say(L, "чтение", "the read");
}

const char* DirectionCapitalText(bool Write, TLanguage L) {
    return Write ? Say(L, "Запись", "The write") : Say(L, "Чтение", "The read");
}

} // namespace

std::string NodeText(const TDecisionSystem& System, int TaskNo, int NodeNo, TLanguage L) {
    return Say(L, "узел ", "node ") + N(NodeNo) + Say(L, " задачи ", " of task ") + System.TaskName(TaskNo);
}

std::string ArcText(const TDecisionSystem& System, int TaskNo, int FromNode, int ToNode, TLanguage L) {
    return Say(L, "дуги ", "of arc ") + N(FromNode) + "→" + N(ToNode) + Say(L, " задачи ", " of task ") +
           System.TaskName(TaskNo);
}

std::string EventKindText(TRunEventKind Kind, TLanguage L) {
    switch (Kind) {
    case TRunEventKind::Tick:
        return Say(L, "Такт", "Tick");
    case TRunEventKind::Take:
        return Say(L, "Взят", "Taken");
    case TRunEventKind::Start:
        return Say(L, "Начало", "Start");
    case TRunEventKind::End:
        return Say(L, "Окончание", "End");
    case TRunEventKind::Ready:
        return Say(L, "Готов", "Ready");
    case TRunEventKind::Complete:
        return Say(L, "Завершён", "Complete");
    case TRunEventKind::TransferRequested:
        return Say(L, "Передача в очереди", "Transfer queued");
    case TRunEventKind::TransferStarted:
        return Say(L, "Передача начата", "Transfer started");
    case TRunEventKind::TransferWaiting:
        return Say(L, "Передача ждёт", "Transfer waits");
    case TRunEventKind::TransferEnded:
        return Say(L, "Передача окончена", "Transfer ended");
    }
    return {};
}

std::string TickText(int Time, TLanguage L) {
    return Say(L, "Такт ", "Tick ") + N(Time);
}

std::string PassTitle(bool Preliminary, TLanguage L) {
    return Preliminary ? Say(L, "Предварительный проход", "Preliminary pass")
                       : Say(L, "Основной проход", "Main pass");
}

std::string EventText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e, TLanguage L) {
    const std::string node = e.TaskNo != 0 ? NodeText(System, e.TaskNo, e.NodeNo, L) : "";
    switch (e.Kind) {
    case TRunEventKind::Tick:
        return TickText(e.Time, L);
    case TRunEventKind::Take:
        return TakeText(System, Log, e, L);
    case TRunEventKind::Start:
        return CPUText(e.CPU, L) + Say(L, " начал выполнять ", " started ") + node;
    case TRunEventKind::End:
        return CPUText(e.CPU, L) + Say(L, " закончил ", " finished ") + node +
               Say(L, " и свободен", " and is free");
    case TRunEventKind::Ready: {
        const char* why = e.NodeNo == 1 ? Say(L, ": входной узел", ": the entry node")
                                        : Say(L, ": все его предшественники завершены",
                                              ": all its predecessors are complete");
        if (En(L))
            return Capitalized(node, L) + " is ready" + why;
        return "Готов " + node + why;
    }
    case TRunEventKind::Complete: {
        const bool byTransfers = !e.Preliminary && System.Node(e.TaskNo, e.NodeNo).SuccCount > 0;
        const std::string why =
            byTransfers ? Say(L, ": все его передачи начаты", ": all its transfers have started") : "";
        if (En(L))
            return Capitalized(node, L) + " is complete" + why;
        return "Завершён " + node + why;
    }
    case TRunEventKind::TransferRequested:
        if (e.Preliminary)
            return CPUText(e.CPU, L) + Say(L, " ждёт входные данные ", " waits for the input data ") +
                   TransferArc(System, e, L) + Say(L, " (объём ", " (volume ") + N(e.Volume) + ")";
        return CPUText(e.CPU, L) + Say(L, " поставил в очередь ", " queued ") + DirectionText(e.Write, L) +
               Say(L, " данных ", " of the data ") + TransferArc(System, e, L) +
               Say(L, " (объём ", " (volume ") + N(e.Volume) + ")";
    case TRunEventKind::TransferStarted:
        if (e.Preliminary)
            return BusText(e.Bus, L) + Say(L, " передаёт данные ", " transfers the data ") +
                   TransferArc(System, e, L) + Say(L, " от процессора ", " from processor ") + N(e.PeerCPU) +
                   Say(L, " процессору ", " to processor ") + N(e.CPU) + " (" + TicksText(e.Volume, L) + ")";
        return BusText(e.Bus, L) + Say(L, ": процессор ", ": processor ") + N(e.CPU) +
               (e.Write ? Say(L, " записывает", " writes") : Say(L, " читает", " reads")) +
               Say(L, " данные ", " the data ") + TransferArc(System, e, L) + " (" + TicksText(e.Volume, L) +
               ")";
    case TRunEventKind::TransferWaiting: {
        const std::string what = std::string(DirectionCapitalText(e.Write, L)) +
                                 Say(L, " данных ", " of the data ") + TransferArc(System, e, L) +
                                 Say(L, " процессором ", " by processor ") + N(e.CPU);
        if (e.Wait == TTransferWait::ArcBusBusy)
            return what + Say(L, " ждёт шину ", " waits for bus ") + N(e.Bus) +
                   Say(L, ": данные на ней, а она занята", ": the data are on it, and it is busy");
        if (e.Wait == TTransferWait::PortBusy)
            return what +
                   Say(L, " ждёт: он занят передачей по шине ",
                       " waits: it is busy with a transfer on bus ") +
                   N(e.Bus);
        return what + Say(L, " ждёт: все шины заняты", " waits: every bus is busy");
    }
    case TRunEventKind::TransferEnded:
        if (e.Preliminary)
            return BusText(e.Bus, L) +
                   Say(L, " свободна: передача процессору ", " is free: the transfer to processor ") +
                   N(e.CPU) + Say(L, " окончена", " has ended");
        return BusText(e.Bus, L) + Say(L, " свободна: данные ", " is free: the data ") +
               TransferArc(System, e, L) +
               (e.Write ? Say(L, " записаны процессором ", " written by processor ")
                        : Say(L, " прочитаны процессором ", " read by processor ")) +
               N(e.CPU);
    }
    return {};
}

std::vector<std::string> TickStateText(const TDecisionSystem& System, const TRunTrace& Trace,
                                       const TTickState& State, TLanguage L) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < State.CPUs.size(); ++i) {
        const TTimeSlot& slot = State.CPUs[i];
        std::string line = CPUText(static_cast<int>(i) + 1, L) + ": ";
        if (slot.Status == DeviceWorking)
            line += Say(L, "выполняет ", "runs ") + NodeText(System, slot.TaskNo, slot.NodeNo, L) +
                    Say(L, " до такта ", " until tick ") + N(Trace.Node(slot.TaskNo, slot.NodeNo).EndAt);
        else if (slot.Status == DeviceWaiting)
            line += Say(L, "ждёт входные данные узла ", "waits for the input data of node ") +
                    std::to_string(slot.NodeNo) + Say(L, " задачи ", " of task ") +
                    System.TaskName(slot.TaskNo);
        else
            line += Say(L, "свободен", "free");
        lines.push_back(line);
    }
    for (size_t b = 0; b < State.Buses.size(); ++b) {
        std::string line = BusText(static_cast<int>(b) + 1, L) + ": ";
        if (State.Buses[b] < 0) {
            lines.push_back(line + Say(L, "свободна", "free"));
            continue;
        }
        const TTransferTrace& r = Trace.Transfers()[State.Buses[b]];
        const std::string arc = r.Write ? ArcText(System, r.TaskNo, r.NodeNo, r.PeerNodeNo, L)
                                        : ArcText(System, r.TaskNo, r.PeerNodeNo, r.NodeNo, L);
        line += r.Write ? Say(L, "запись", "writing") : Say(L, "чтение", "reading");
        line += Say(L, " данных ", " the data ") + arc;
        line += Say(L, " процессором ", " by processor ") + N(r.CPU);
        line += Say(L, " до такта ", " until tick ") + N(r.To);
        lines.push_back(line);
    }
    auto list = [&](const std::string& Caption, const std::vector<TNodeRef>& Nodes) {
        std::string line = Caption + ": ";
        if (Nodes.empty())
            line += Say(L, "нет", "none");
        for (size_t k = 0; k < Nodes.size(); ++k)
            line += (k == 0 ? "" : ", ") + NodeText(System, Nodes[k].TaskNo, Nodes[k].NodeNo, L);
        lines.push_back(line);
    };
    list(Say(L, "Готовы", "Ready"), State.Ready);
    list(Say(L, "Ждут данных", "Waiting for data"), State.WaitingForData);
    return lines;
}

std::vector<std::string> NodeDetailText(const TDecisionSystem& System, const TRunTrace& Trace, int TaskNo,
                                        int NodeNo, TLanguage L) {
    const TNodeTrace& node = Trace.Node(TaskNo, NodeNo);
    std::vector<std::string> lines{
        Say(L, "Задача: ", "Task: ") + System.TaskName(TaskNo),
        Say(L, "Узел: ", "Node: ") + N(NodeNo),
        Say(L, "Процессор: ", "Processor: ") + N(node.CPU),
        Say(L, "Начало: ", "Start: ") + N(node.StartAt),
        Say(L, "Окончание: ", "End: ") + N(node.EndAt),
    };
    const std::vector<int> inputs = Trace.InputTransfers(TaskNo, NodeNo);
    if (inputs.empty())
        lines.push_back(Say(L, "Входных передач нет", "No input transfers"));
    for (const int k : inputs) {
        const TTransferTrace& r = Trace.Transfers()[k];
        const int from = r.Write ? r.NodeNo : r.PeerNodeNo;
        lines.push_back(std::string(DirectionCapitalText(r.Write, L)) +
                        Say(L, " данных от узла ", " of the data from node ") + N(from) +
                        Say(L, ": процессор ", ": processor ") + N(r.CPU) + Say(L, ", шина ", ", bus ") +
                        N(r.Bus) + Say(L, ", такты ", ", ticks ") + N(r.From) + "–" + N(r.To));
    }
    return lines;
}

std::vector<TCsvRow> RunLogTable(const TDecisionSystem& System, const TRunLog& Log, TLanguage L) {
    std::vector<TCsvRow> rows{{Say(L, "Такт", "Tick"), Say(L, "Событие", "Event"),
                               Say(L, "Процессор", "Processor"), Say(L, "Шина", "Bus"),
                               Say(L, "Задача", "Task"), Say(L, "Узел", "Node"),
                               Say(L, "Другой узел", "Other node"), Say(L, "Описание", "Description")}};
    auto cell = [](int Value) { return Value != 0 ? N(Value) : std::string(); };
    for (const TRunEvent& e : Log.Events())
        rows.push_back({N(e.Time), EventKindText(e.Kind, L), cell(e.CPU), cell(e.Bus),
                        e.TaskNo != 0 ? System.TaskName(e.TaskNo) : "", cell(e.NodeNo), cell(e.PeerNodeNo),
                        EventText(System, Log, e, L)});
    return rows;
}

} // namespace mvs
