// DOT files of task graphs: Graphviz parses, this file checks what a task needs and numbers the nodes.
#include "DotFormat.h"

#include "AtomicFile.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <cgraph.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

// Flex's own reset of cgraph's scanner (exported, not declared in cgraph.h): some texts the scanner gives up
// on (a lone quote mark) leave it in a state that refuses every file after them.
extern "C" int aaglex_destroy(void);

namespace mvs {

namespace {

// A DOT file of 30 nodes takes a few kilobytes; Graphviz would build whatever a bigger one holds first.
constexpr size_t MaxDotFileSize = 1024 * 1024;

// cgraph's parser and its error hook are process-wide.
std::mutex GraphvizLock;
std::string* GraphvizMessages = nullptr;

int CollectGraphvizMessage(char* Text) {
    if (GraphvizMessages != nullptr)
        *GraphvizMessages += Text;
    return 0;
}

// Text from the file as part of a one-line message: control bytes shown as '?', at most Limit bytes (cut
// between UTF-8 characters).
std::string Printable(std::string_view Text, size_t Limit) {
    std::string line;
    for (size_t k = 0; k < Text.size(); ++k) {
        if (line.size() >= Limit && (static_cast<unsigned char>(Text[k]) & 0xC0) != 0x80)
            return line + "…";
        line += static_cast<unsigned char>(Text[k]) < 0x20 ? '?' : Text[k];
    }
    return line;
}

// Graphviz's messages as one line, without their "Error: " and "Warning: " heads.
std::string OneLine(std::string Text) {
    for (const char* head : {"Error: ", "Warning: "})
        for (size_t pos; (pos = Text.find(head)) != std::string::npos;)
            Text.erase(pos, std::char_traits<char>::length(head));
    std::string joined;
    for (char c : Text) {
        if (c == '\n' || c == '\r') {
            if (!joined.empty() && joined.back() != ' ')
                joined += "; ";
            continue;
        }
        joined += c;
    }
    while (!joined.empty() && (joined.back() == ' ' || joined.back() == ';'))
        joined.pop_back();
    return Printable(joined, 300);
}

// The text handed to the parser a line at a time, as Graphviz's own readers do.
struct TTextChannel {
    std::string_view Text;
    size_t Pos = 0;
};

int ReadChannel(void* Channel, char* Buffer, int Size) {
    auto* channel = static_cast<TTextChannel*>(Channel);
    int count = 0;
    while (count < Size - 1 && channel->Pos < channel->Text.size()) {
        const char c = channel->Text[channel->Pos++];
        Buffer[count++] = c;
        if (c == '\n')
            break;
    }
    return count;
}

struct TGraphClose {
    void operator()(Agraph_t* Graph) const { agclose(Graph); }
};
using TGraphPtr = std::unique_ptr<Agraph_t, TGraphClose>;

// Holds the parser for one reading and gathers what Graphviz says meanwhile.
class TGraphvizReading {
  public:
    TGraphvizReading() : Lock(GraphvizLock) {
        GraphvizMessages = &Messages;
        Previous = agseterrf(CollectGraphvizMessage);
        agreseterrors();
        aaglex_destroy();
        agreadline(1);
    }
    ~TGraphvizReading() {
        aaglex_destroy();
        agseterrf(Previous);
        GraphvizMessages = nullptr;
    }
    TGraphvizReading(const TGraphvizReading&) = delete;
    TGraphvizReading& operator=(const TGraphvizReading&) = delete;

    std::string Messages;

  private:
    std::lock_guard<std::mutex> Lock;
    agusererrf Previous = nullptr;
};

std::string Quoted(const std::string& Name) {
    return "«" + Name + "»";
}

std::string NodeName(Agnode_t* Node) {
    return Quoted(Printable(agnameof(Node), 60));
}

std::string EdgeName(Agedge_t* Edge) {
    return NodeName(agtail(Edge)) + " → " + NodeName(aghead(Edge));
}

// A whole number from one of the object's attributes, the first of Names it has; Min..Max.
long ReadValue(void* Object, std::initializer_list<const char*> Names, long Min, long Max,
               const TMessage& What, const TMessage& Missing, const std::string& FileName) {
    for (const char* name : Names) {
        char* value = agget(Object, const_cast<char*>(name));
        if (value == nullptr || *value == '\0')
            continue;
        const std::string text(value);
        if (aghtmlstr(value))
            throw TaskFileError(FileName, TMessage(TMessageId::DotHtmlLabel, {What, name}));
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw TaskFileError(FileName, TMessage(TMessageId::DotNotWhole, {What, name, Quoted(text)}));
        const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
        const std::string digits = text.substr(first);
        const long number = digits.size() > 9 ? Max + 1 : std::stol(digits);
        if (number < Min || number > Max)
            throw TaskFileError(
                FileName, TMessage(TMessageId::DotOutside, {What, name, Min, Max, Printable(text, 60)}));
        return number;
    }
    std::string names;
    for (const char* name : Names)
        names += (names.empty() ? "" : ", ") + std::string(name);
    throw TaskFileError(FileName, TMessage(TMessageId::DotMissing, {Missing, names}));
}

// The nodes in topological order, ties by their order in the file; a cycle is named.
std::vector<int> TopologicalOrder(const std::vector<std::vector<int>>& Preds,
                                  const std::vector<Agnode_t*>& Nodes, const std::string& FileName) {
    const int n = static_cast<int>(Nodes.size());
    std::vector<bool> placed(n, false);
    std::vector<int> order;
    auto ready = [&](int v) {
        return std::all_of(Preds[v].begin(), Preds[v].end(), [&](int p) { return placed[p]; });
    };
    while (static_cast<int>(order.size()) < n) {
        int next = -1;
        for (int v = 0; v < n && next < 0; ++v)
            if (!placed[v] && ready(v))
                next = v;
        if (next < 0) {
            // Every node left waits for another one left: walk back along them until one repeats.
            int v = 0;
            while (placed[v])
                ++v;
            std::vector<int> walk;
            std::vector<int> seenAt(n, -1);
            while (seenAt[v] < 0) {
                seenAt[v] = static_cast<int>(walk.size());
                walk.push_back(v);
                v = *std::find_if(Preds[v].begin(), Preds[v].end(), [&](int p) { return !placed[p]; });
            }
            // The walk ran against the arcs: read back, it follows them.
            std::string cycle = NodeName(Nodes[v]);
            for (int k = static_cast<int>(walk.size()) - 1; k > seenAt[v]; --k)
                cycle += " → " + NodeName(Nodes[walk[k]]);
            cycle += " → " + NodeName(Nodes[v]);
            throw TaskFileError(FileName, TMessage(TMessageId::GraphCycle, {cycle}));
        }
        placed[next] = true;
        order.push_back(next);
    }
    return order;
}

// A task has one entry and one exit.
void CheckEnds(const std::vector<std::vector<int>>& Links, const std::vector<Agnode_t*>& Nodes,
               TMessageId Refusal, const std::string& FileName) {
    std::string names;
    int count = 0;
    for (size_t v = 0; v < Nodes.size(); ++v)
        if (Links[v].empty()) {
            names += (count++ > 0 ? ", " : "") + NodeName(Nodes[v]);
        }
    if (count > 1)
        throw TaskFileError(FileName, TMessage(Refusal, {names}));
}

std::unique_ptr<TTaskGraph> TaskOfGraph(Agraph_t* Graph, const std::string& FileName) {
    if (!agisdirected(Graph))
        throw TaskFileError(FileName, TMessageId::DotUndirected);
    const int count = agnnodes(Graph);
    if (count == 0)
        throw TaskFileError(FileName, TMessageId::DotEmpty);
    if (count > MaxNodes)
        throw TaskFileError(FileName, TMessage(TMessageId::DotTooManyNodes, {MaxNodes, count}));

    std::vector<Agnode_t*> nodes;
    std::unordered_map<Agnode_t*, int> index;
    for (Agnode_t* node = agfstnode(Graph); node != nullptr; node = agnxtnode(Graph, node)) {
        index[node] = static_cast<int>(nodes.size());
        nodes.push_back(node);
    }
    std::vector<uint16_t> times(nodes.size());
    for (size_t v = 0; v < nodes.size(); ++v)
        times[v] = static_cast<uint16_t>(ReadValue(
            nodes[v], {"time", "label"}, 0, 65535, TMessage(TMessageId::NodeTimeOf, {NodeName(nodes[v])}),
            TMessage(TMessageId::NodeHasNoTime, {NodeName(nodes[v])}), FileName));

    std::vector<std::vector<int>> preds(nodes.size()), succs(nodes.size());
    std::vector<std::vector<uint8_t>> volumes(nodes.size(), std::vector<uint8_t>(nodes.size(), 0));
    for (size_t v = 0; v < nodes.size(); ++v)
        for (Agedge_t* edge = agfstout(Graph, nodes[v]); edge != nullptr; edge = agnxtout(Graph, edge)) {
            const int head = index.at(aghead(edge));
            if (volumes[v][head] != 0)
                throw TaskFileError(FileName, TMessage(TMessageId::DotTwoArcs, {EdgeName(edge)}));
            volumes[v][head] = static_cast<uint8_t>(
                ReadValue(edge, {"volume", "label", "weight"}, 1, 255,
                          TMessage(TMessageId::ArcVolumeOf, {EdgeName(edge)}),
                          TMessage(TMessageId::ArcHasNoVolume, {EdgeName(edge)}), FileName));
            preds[head].push_back(static_cast<int>(v));
            succs[v].push_back(head);
        }

    const std::vector<int> order = TopologicalOrder(preds, nodes, FileName);
    CheckEnds(preds, nodes, TMessageId::DotManyEntries, FileName);
    CheckEnds(succs, nodes, TMessageId::DotManyExits, FileName);

    std::vector<int> number(nodes.size());
    for (size_t k = 0; k < order.size(); ++k)
        number[order[k]] = static_cast<int>(k) + 1;
    TArcMatrix matrix{};
    TNodeTimes nodeTimes{};
    for (size_t v = 0; v < nodes.size(); ++v) {
        nodeTimes[number[v]] = times[v];
        for (int s : succs[v])
            matrix[number[v]][number[s]] = volumes[v][s];
    }
    return std::make_unique<TTaskGraph>(BuildGraph(count, matrix, nodeTimes));
}

std::string Lowercase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string DotString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

bool IsDotFileName(const std::string& FileName) {
    const std::string name = Lowercase(FileName);
    return name.ends_with(".dot") || name.ends_with(".gv");
}

std::unique_ptr<TTaskGraph> ParseDotFile(std::string_view Text, const std::string& FileName) {
    if (Text.find('\0') != std::string_view::npos)
        throw TaskFileError(FileName, TMessageId::DotZeroByte);
    // Graphviz does not take the byte order mark some editors put before UTF-8, which is DOT's own encoding.
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    TGraphvizReading reading;
    TTextChannel channel{Text};
    Agiodisc_t io = AgIoDisc;
    io.afread = ReadChannel;
    Agdisc_t discipline{&AgMemDisc, &AgIdDisc, &io};

    TGraphPtr graph(agread(&channel, &discipline));
    // Read on to the end: a second graph or stray text is a mistake, and the parser is left clean.
    int more = 0;
    if (graph)
        while (TGraphPtr next{agread(&channel, &discipline)})
            ++more;
    if (!reading.Messages.empty() || agerrors() != 0)
        throw TaskFileError(FileName, TMessage(TMessageId::DotNotAccepted, {OneLine(reading.Messages)}));
    if (!graph)
        throw TaskFileError(FileName, TMessageId::DotNoGraph);
    if (more > 0)
        throw TaskFileError(FileName, TMessageId::DotManyGraphs);
    return TaskOfGraph(graph.get(), FileName);
}

std::unique_ptr<TTaskGraph> LoadDotFile(const std::string& FileName) {
    const auto file = OpenTaskFile(FileName);
    std::string text;
    char buffer[65536];
    size_t got;
    do {
        got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (text.size() > MaxDotFileSize)
            throw TaskFileError(FileName, TMessageId::TaskFileTooLarge);
    } while (got == sizeof buffer);
    if (std::ferror(file.get()))
        throw TaskFileError(FileName, TMessageId::TaskFileNotRead);
    return ParseDotFile(text, FileName);
}

std::string DotText(const TTaskGraph& Graph, const std::string& Name) {
    const int n = Graph.NodeCount;
    std::string text = "digraph " + DotString(Name) + " {\n";
    auto append = [&text](std::initializer_list<std::string_view> Parts) {
        for (std::string_view part : Parts)
            text += part;
    };
    for (int k = 1; k <= n; ++k) {
        const std::string node = std::to_string(k);
        const std::string time = std::to_string(Graph.Nodes[k].Time);
        append({"    n", node, " [time=", time, ", label=\"", node, "\\n", time, "\"];\n"});
    }
    const TArcMatrix matrix = ArcMatrixOf(Graph);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (matrix[i][j] != 0) {
                const std::string volume = std::to_string(matrix[i][j]);
                append({"    n", std::to_string(i), " -> n", std::to_string(j), " [volume=", volume,
                        ", label=\"", volume, "\"];\n"});
            }
    return text + "}\n";
}

bool WriteDotFile(const std::string& FileName, const TTaskGraph& Graph, const std::string& Name,
                  TMessage* Error) {
    return WriteFileAtomically(FileName, DotText(Graph, Name), Error);
}

} // namespace mvs
