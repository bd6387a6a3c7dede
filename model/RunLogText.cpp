// The decision log in the words of the program's windows.
#include "RunLogText.h"

#include "Texts.h"

namespace mvs {

namespace {

// Turns a run's log and trace into Russian text. Small helpers phrase nodes, arcs, ticks and
// strategy choices; EventText picks a sentence by event kind and hands a take to TakeText, which
// adds the candidates seen and the rule that decided. RunLogTable calls EventText for each event
// of the log, while TickStateText and NodeDetailText work from the trace of the run. A task number
// of 0 in an event means that it concerns no node.
std::string N(int Value) {
    return std::to_string(Value);
}

std::string CPUText(int i) {
    return "Процессор " + N(i);
}

// The value a strategy ranks a candidate by, as the sentence names it.
std::string ValueText(uint8_t Strategy, uint16_t Value) {
    // For the critical path strategy the value is a flag, so it becomes words; otherwise it is a
    // count or a time and is printed.
    switch (Strategy) {
    case StrategyMostSuccessors:
        return "последователей " + N(Value);
    case StrategyCritWay:
        return Value != 0 ? "на критическом пути" : "не на критическом пути";
    default:
        return "время " + N(Value);
    }
}

std::string BestText(uint8_t Strategy) {
    switch (Strategy) {
    case StrategyMinTime:
        return "выбрала меньшее время";
    case StrategyMaxTime:
        return "выбрала большее время";
    case StrategyMostSuccessors:
        return "выбрала больше последователей";
    default:
        return "выбрала узел критического пути";
    }
}

// Puts the deciding rule into words. Only leaves the strategy out, since there was no choice; the
// two rules that fall back on scan order also say what that order is.
std::string RuleText(const TDecisionSystem& System, TTakeRule Rule) {
    const std::string strategy = "стратегия «" + StrategyText(System.Strategy()) + "» ";
    // With one task the priority cannot break a tie, so the node number alone is named.
    const std::string order = System.TaskCount() > 1
                                  ? "больший номер приоритета задачи, затем больший номер узла"
                                  : "больший номер узла";
    switch (Rule) {
    case TTakeRule::Only:
        return "другого готового узла нет";
    case TTakeRule::BestValue:
        return strategy + BestText(System.Strategy());
    case TTakeRule::TieLastInOrder:
        return strategy + "нашла равные значения и взяла последний по порядку просмотра (" + order + ")";
    case TTakeRule::NoneCritical:
        return strategy + "не нашла узлов критического пути и взяла последний по порядку просмотра (" +
               order + ")";
    }
    return {};
}

// For one task under the least time strategy, the sentence runs like "Процессор 1 взял узел 3
// задачи A: готовы 2 (время 5), 3 (время 4); " and ends with RuleText.
std::string TakeText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e) {
    std::string text = CPUText(e.CPU) + " взял " + NodeText(System, e.TaskNo, e.VertexNo) + ": готов";
    const auto seen = Log.Candidates(e);
    text += seen.size() > 1 ? "ы " : " ";
    for (size_t k = 0; k < seen.size(); ++k) {
        const TTakeCandidate& c = seen[k];
        text += (k == 0 ? "" : ", ") + N(c.VertexNo);
        // The sentence has already named the taken node's task, so a candidate names its own only
        // when it differs.
        if (c.TaskNo != e.TaskNo)
            text += " задачи " + System.TaskName(c.TaskNo);
        text += " (";
        if (System.TaskCount() > 1)
            text += "приоритет " + N(c.TaskNo) + ", ";
        text += ValueText(System.Strategy(), c.Value) + ")";
    }
    return text + "; " + RuleText(System, e.Rule);
}

// The arc of a transfer event, sender first.
std::string TransferArc(const TDecisionSystem& System, const TRunEvent& e) {
    // The sender makes a write, so VertexNo is the arc's start; the receiver makes a read, so the
    // start is PeerVertexNo.
    return e.Write ? ArcText(System, e.TaskNo, e.VertexNo, e.PeerVertexNo)
                   : ArcText(System, e.TaskNo, e.PeerVertexNo, e.VertexNo);
}

// Chooses the Russian word form by the last digits. 11 to 14 are tested first, since their last
// digit would mislead: 21 gives «такт» and 22 «такта», but 11, 12 and 112 give «тактов».
std::string TicksText(int Ticks) {
    const int lastTwo = Ticks % 100, last = Ticks % 10;
    const char* word = lastTwo >= 11 && lastTwo <= 14 ? "тактов"
                       : last == 1                    ? "такт"
                       : last >= 2 && last <= 4       ? "такта"
                                                      : "тактов";
    return N(Ticks) + " " + word;
}

} // namespace

std::string NodeText(const TDecisionSystem& System, int TaskNo, int VertexNo) {
    return "узел " + N(VertexNo) + " задачи " + System.TaskName(TaskNo);
}

// The words are in the genitive so that they can follow «данные». The caller must put the sending
// node first.
std::string ArcText(const TDecisionSystem& System, int TaskNo, int FromVertex, int ToVertex) {
    return "дуги " + N(FromVertex) + "→" + N(ToVertex) + " задачи " + System.TaskName(TaskNo);
}

std::string EventKindText(TRunEventKind Kind) {
    switch (Kind) {
    case TRunEventKind::Tick:
        return "Такт";
    case TRunEventKind::Take:
        return "Взят";
    case TRunEventKind::Start:
        return "Начало";
    case TRunEventKind::End:
        return "Окончание";
    case TRunEventKind::Ready:
        return "Готов";
    case TRunEventKind::Complete:
        return "Завершён";
    case TRunEventKind::TransferRequested:
        return "Передача в очереди";
    case TRunEventKind::TransferStarted:
        return "Передача начата";
    case TRunEventKind::TransferWaiting:
        return "Передача ждёт";
    case TRunEventKind::TransferEnded:
        return "Передача окончена";
    }
    return {};
}

// Transfer sentences depend on the pass: the preliminary pass moves data from one processor to
// another in a single transfer, while the main pass has separate writes and reads.
std::string EventText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e) {
    const std::string node = e.TaskNo != 0 ? NodeText(System, e.TaskNo, e.VertexNo) : "";
    switch (e.Kind) {
    case TRunEventKind::Tick:
        return "Такт " + N(e.Time);
    case TRunEventKind::Take:
        return TakeText(System, Log, e);
    case TRunEventKind::Start:
        return CPUText(e.CPU) + " начал выполнять " + node;
    case TRunEventKind::End:
        return CPUText(e.CPU) + " закончил " + node + " и свободен";
    case TRunEventKind::Ready:
        return "Готов " + node + (e.VertexNo == 1 ? ": входной узел" : ": все его предшественники завершены");
    case TRunEventKind::Complete: {
        // In the main pass a node with successors is not complete when its execution ends, so the
        // transfers are given as the reason; in the preliminary pass the end of execution is
        // enough.
        const bool byTransfers = !e.Preliminary && System.Vertex(e.TaskNo, e.VertexNo).SuccCount > 0;
        return "Завершён " + node + (byTransfers ? ": все его передачи начаты" : "");
    }
    case TRunEventKind::TransferRequested:
        if (e.Preliminary)
            return CPUText(e.CPU) + " ждёт входные данные " + TransferArc(System, e) + " (объём " +
                   N(e.Volume) + ")";
        return CPUText(e.CPU) + " поставил в очередь " + (e.Write ? "запись" : "чтение") + " данных " +
               TransferArc(System, e) + " (объём " + N(e.Volume) + ")";
    case TRunEventKind::TransferStarted:
        if (e.Preliminary)
            return "Шина " + N(e.Bus) + " передаёт данные " + TransferArc(System, e) + " от процессора " +
                   N(e.PeerCPU) + " процессору " + N(e.CPU) + " (" + TicksText(e.Volume) + ")";
        return "Шина " + N(e.Bus) + ": процессор " + N(e.CPU) + (e.Write ? " записывает" : " читает") +
               " данные " + TransferArc(System, e) + " (" + TicksText(e.Volume) + ")";
    case TRunEventKind::TransferWaiting: {
        const std::string what = std::string(e.Write ? "Запись" : "Чтение") + " данных " +
                                 TransferArc(System, e) + " процессором " + N(e.CPU);
        // Bus differs in meaning by case: for ArcBusBusy it is the bus that holds the arc's data,
        // for PortBusy the one the processor is already using. The last case names none.
        if (e.Wait == TTransferWait::ArcBusBusy)
            return what + " ждёт шину " + N(e.Bus) + ": данные на ней, а она занята";
        if (e.Wait == TTransferWait::PortBusy)
            return what + " ждёт: он занят передачей по шине " + N(e.Bus);
        return what + " ждёт: все шины заняты";
    }
    case TRunEventKind::TransferEnded:
        if (e.Preliminary)
            return "Шина " + N(e.Bus) + " свободна: передача процессору " + N(e.CPU) + " окончена";
        return "Шина " + N(e.Bus) + " свободна: данные " + TransferArc(System, e) +
               (e.Write ? " записаны процессором " : " прочитаны процессором ") + N(e.CPU);
    }
    return {};
}

// Describes one tick: a line for each processor, then for each bus, then the ready nodes and those
// waiting for data. The vectors count from 0 and the devices from 1, hence the added one.
std::vector<std::string> TickStateText(const TDecisionSystem& System, const TRunTrace& Trace,
                                       const TTickState& State) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < State.CPUs.size(); ++i) {
        const TTimeSlot& slot = State.CPUs[i];
        std::string line = CPUText(static_cast<int>(i) + 1) + ": ";
        // The slot holds no finish time, so the end comes from the node's trace.
        if (slot.Status == DeviceWorking)
            line += "выполняет " + NodeText(System, slot.TaskNo, slot.VertexNo) + " до такта " +
                    N(Trace.Node(slot.TaskNo, slot.VertexNo).EndAt);
        else if (slot.Status == DeviceWaiting)
            line += "ждёт входные данные узла " + std::to_string(slot.VertexNo) + " задачи " +
                    System.TaskName(slot.TaskNo);
        else
            line += "свободен";
        lines.push_back(line);
    }
    for (size_t b = 0; b < State.Buses.size(); ++b) {
        std::string line = "Шина " + N(static_cast<int>(b) + 1) + ": ";
        // A negative entry means an idle bus and must be caught before it is used as an index into
        // the transfers.
        if (State.Buses[b] < 0) {
            lines.push_back(line + "свободна");
            continue;
        }
        const TTransferTrace& r = Trace.Transfers()[State.Buses[b]];
        const std::string arc = r.Write ? ArcText(System, r.TaskNo, r.VertexNo, r.PeerVertexNo)
                                        : ArcText(System, r.TaskNo, r.PeerVertexNo, r.VertexNo);
        line += r.Write ? "запись" : "чтение";
        line += " данных " + arc;
        line += " процессором " + N(r.CPU);
        line += " до такта " + N(r.To);
        lines.push_back(line);
    }
    // An empty list still gets its line, so the number of lines depends on the devices alone.
    auto list = [&](const std::string& Caption, const std::vector<TVertexRef>& Nodes) {
        std::string line = Caption + ": ";
        if (Nodes.empty())
            line += "нет";
        for (size_t k = 0; k < Nodes.size(); ++k)
            line += (k == 0 ? "" : ", ") + NodeText(System, Nodes[k].TaskNo, Nodes[k].VertexNo);
        lines.push_back(line);
    };
    list("Готовы", State.Ready);
    list("Ждут данных", State.WaitingForData);
    return lines;
}

std::vector<std::string> NodeDetailText(const TDecisionSystem& System, const TRunTrace& Trace, int TaskNo,
                                        int VertexNo) {
    const TNodeTrace& node = Trace.Node(TaskNo, VertexNo);
    std::vector<std::string> lines{
        "Задача: " + System.TaskName(TaskNo), "Узел: " + N(VertexNo),        "Процессор: " + N(node.CPU),
        "Начало: " + N(node.StartAt),         "Окончание: " + N(node.EndAt),
    };
    const std::vector<int> inputs = Trace.InputTransfers(TaskNo, VertexNo);
    if (inputs.empty())
        lines.push_back("Входных передач нет");
    for (const int k : inputs) {
        const TTransferTrace& r = Trace.Transfers()[k];
        // For arc 2→5 a write carries 2 in VertexNo and a read carries it in PeerVertexNo; both
        // lines name node 2 as the source.
        const int from = r.Write ? r.VertexNo : r.PeerVertexNo;
        lines.push_back(std::string(r.Write ? "Запись" : "Чтение") + " данных от узла " + N(from) +
                        ": процессор " + N(r.CPU) + ", шина " + N(r.Bus) + ", такты " + N(r.From) + "–" +
                        N(r.To));
    }
    return lines;
}

// Makes a header row and then a row for each event, in log order. The cells are matched by
// position, so a new column must go into both at the same place.
std::vector<TCsvRow> RunLogTable(const TDecisionSystem& System, const TRunLog& Log) {
    std::vector<TCsvRow> rows{
        {"Такт", "Событие", "Процессор", "Шина", "Задача", "Узел", "Другой узел", "Описание"}};
    // A 0 marks a field the event lacks and leaves the cell empty. Time does not pass through
    // here, so tick 0 is printed as 0.
    auto cell = [](int Value) { return Value != 0 ? N(Value) : std::string(); };
    for (const TRunEvent& e : Log.Events())
        rows.push_back({N(e.Time), EventKindText(e.Kind), cell(e.CPU), cell(e.Bus),
                        e.TaskNo != 0 ? System.TaskName(e.TaskNo) : "", cell(e.VertexNo),
                        cell(e.PeerVertexNo), EventText(System, Log, e)});
    return rows;
}

} // namespace mvs
