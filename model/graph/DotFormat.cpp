// DOT files of task graphs: Graphviz parses, this file checks what a task needs and numbers the nodes.
#include "DotFormat.h"

#include "Errors.h"
#include "TaskFile.h"

#include <cgraph.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Flex's own reset of cgraph's scanner (exported, not declared in cgraph.h): some texts the scanner gives up
// on (a lone quote mark) leave it in a state that refuses every file after them.
extern "C" int aaglex_destroy(void);

namespace mvs {

namespace {

// What the pre-scan lets through to Graphviz: a 30-node task has at most 435 arcs, so these leave room for
// any hand-written graph while keeping Graphviz's work (some of it grows with nodes times attribute names)
// within milliseconds.
constexpr long MaxNodeMentions = 2000;
constexpr long MaxEdgesMade = 2000;
constexpr long MaxSubgraphs = 500;
constexpr long MaxAttributes = 10000;
// A graph uses a dozen or two of Graphviz's attributes; each new name is given to every object made before
// it, so the names times the nodes and edges are what Graphviz's time grows with.
constexpr long MaxAttributeNames = 64;
constexpr long MaxNesting = 64;
// What cgraph may allocate for one reading, in megabytes.
constexpr size_t MaxGraphvizMegabytes = 32;

// cgraph's parser and its error hook are process-wide.
std::mutex GraphvizLock;
std::string* GraphvizMessages = nullptr;

int CollectGraphvizMessage(char* Text) {
    if (GraphvizMessages != nullptr)
        *GraphvizMessages += Text;
    return 0;
}

// The length of the well-formed UTF-8 character at Text[Pos], 0 when the bytes there are not one.
size_t Utf8Length(std::string_view Text, size_t Pos) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(Text[k]); };
    const unsigned char first = byte(Pos);
    const size_t length = first < 0x80                     ? 1
                          : first >= 0xC2 && first <= 0xDF ? 2
                          : first >= 0xE0 && first <= 0xEF ? 3
                          : first >= 0xF0 && first <= 0xF4 ? 4
                                                           : 0;
    if (length == 0 || Pos + length > Text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(Pos + k) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(Pos + 1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second > 0x9F) ||
        (first == 0xF0 && second < 0x90) || (first == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Text from the file as part of a one-line message: control bytes shown as '?', bytes that are not UTF-8 as
// \xHH, at most Limit bytes (cut between characters).
std::string Printable(std::string_view Text, size_t Limit) {
    static const char* const Hex = "0123456789ABCDEF";
    std::string line;
    for (size_t k = 0; k < Text.size();) {
        if (line.size() >= Limit)
            return line + "…";
        const size_t length = Utf8Length(Text, k);
        const auto c = static_cast<unsigned char>(Text[k]);
        if (length == 0)
            line += std::string{'\\', 'x', Hex[c >> 4], Hex[c & 15]};
        else if (c < 0x20 || c == 0x7F)
            line += '?';
        else
            line.append(Text.substr(k, length));
        k += std::max<size_t>(length, 1);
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

// What the pre-scan found: counts of what Graphviz would build and the first one past its limit, the keyword
// `strict`, a string left open.
struct TDotScan {
    long NodeMentions = 0;
    long EdgesMade = 0;
    long Subgraphs = 0;
    long Attributes = 0;
    long Nesting = 0;
    TMessageId Past = TMessageId::None;
    long Limit = 0;
    // The offset of the keyword `strict` of the first graph, or npos.
    size_t Strict = std::string_view::npos;
    // A quoted string or HTML label left open, and the line it starts on (counted as Graphviz counts them).
    bool OpenString = false;
    int OpenStringLine = 0;
    char OpenStringMark = '"';
};

bool IsIdByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c >= 0x80;
}

bool SameWord(std::string_view Token, std::string_view Keyword) {
    return Token.size() == Keyword.size() &&
           std::equal(Token.begin(), Token.end(), Keyword.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// A cheap pass over the text with DOT's tokens and a rough grammar: it never refuses by itself, it counts
// what Graphviz would build, bounding from above the edges a subgraph on either side of an arrow multiplies.
class TDotScanner {
  public:
    explicit TDotScanner(std::string_view Text) : Text(Text) {}

    TDotScan Scan() {
        Groups.push_back({});
        while (Result.Past == TMessageId::None && !Result.OpenString) {
            const std::string_view token = Next();
            if (token.empty())
                break;
            Take(token);
        }
        return Result;
    }

  private:
    // A brace group: the nodes it may hold, the operand before an arrow and whether an arrow waits for the
    // next one, and the name of the subgraph it opens.
    struct TGroup {
        long Nodes = 0;
        long Operand = 0;
        bool Arrow = false;
        std::string Name;
    };

    void Count(long& Value, long Add, long Max, TMessageId What) {
        Value += Add;
        if (Value > Max && Result.Past == TMessageId::None) {
            Result.Past = What;
            Result.Limit = Max;
        }
    }

    // An operand of an edge statement (a node, a group, a subgraph named again) that may hold Nodes nodes.
    void Operand(long Nodes) {
        TGroup& group = Groups.back();
        if (group.Arrow)
            Count(Result.EdgesMade,
                  std::min(group.Operand, MaxEdgesMade + 1) * std::min(Nodes, MaxEdgesMade + 1), MaxEdgesMade,
                  TMessageId::DotCountEdges);
        group.Operand = Nodes;
        group.Arrow = false;
    }

    void Take(std::string_view Token) {
        const char c = Token[0];
        if (InList) {
            if (c == ']')
                InList = false;
            else if (c == '=')
                Attribute(LastInList);
            else if (c != ',' && c != ';')
                LastInList = Token;
            return;
        }
        if (c == '[') {
            InList = true;
            Groups.back().Arrow = false;
            return;
        }
        if (c == '{') {
            // The graph's own body is not a subgraph.
            if (Groups.size() > 1) {
                Count(Result.Subgraphs, 1, MaxSubgraphs, TMessageId::DotCountSubgraphs);
                Count(Result.Nesting, 1, MaxNesting, TMessageId::DotCountDepth);
            }
            Groups.push_back({});
            Groups.back().Name = std::exchange(SubgraphName, {});
            AfterSubgraph = AfterGraph = false;
            return;
        }
        if (c == '}') {
            if (Groups.size() > 1) {
                TGroup group = std::move(Groups.back());
                Groups.pop_back();
                if (Groups.size() > 1)
                    --Result.Nesting;
                // A subgraph opened again holds the nodes of each of its bodies.
                long nodes = group.Nodes;
                if (!group.Name.empty())
                    nodes = SubgraphNodes[group.Name] =
                        std::min(SubgraphNodes[group.Name] + group.Nodes, MaxNodeMentions + 1);
                Groups.back().Nodes = std::min(Groups.back().Nodes + nodes, MaxNodeMentions + 1);
                Operand(nodes);
            }
            return;
        }
        if (Token == "->" || Token == "--") {
            Groups.back().Arrow = true;
            FinishSubgraphReference();
            return;
        }
        if (c == ';' || c == ',' || c == '=' || c == ':' || c == '+') {
            FinishSubgraphReference();
            Previous = c;
            return;
        }
        // An identifier, a number, a quoted string or an HTML label.
        const char previous = std::exchange(Previous, '\0');
        if (previous == '=' || previous == ':' || previous == '+')
            return;
        if (AfterSubgraph) {
            SubgraphName = std::string(Token);
            return;
        }
        if (SameWord(Token, "subgraph")) {
            Count(Result.Subgraphs, 1, MaxSubgraphs, TMessageId::DotCountSubgraphs);
            AfterSubgraph = true;
            return;
        }
        if (std::exchange(AfterGraph, false))
            return;
        if (!Graphs &&
            (SameWord(Token, "strict") || SameWord(Token, "digraph") || SameWord(Token, "graph"))) {
            if (SameWord(Token, "strict"))
                Result.Strict = static_cast<size_t>(Token.data() - Text.data());
            else
                Graphs = AfterGraph = true;
            return;
        }
        if (SameWord(Token, "node") || SameWord(Token, "edge") || SameWord(Token, "graph")) {
            Count(Result.Attributes, 1, MaxAttributes, TMessageId::DotCountAttributes);
            return;
        }
        // A name at the head of `name = value` is an attribute of the graph; any other name is a node.
        if (PeekEquals()) {
            Attribute(Token);
            return;
        }
        Count(Result.NodeMentions, 1, MaxNodeMentions, TMessageId::DotCountNodeMentions);
        Groups.back().Nodes = std::min(Groups.back().Nodes + 1, MaxNodeMentions + 1);
        Operand(1);
    }

    void Attribute(std::string_view Name) {
        Count(Result.Attributes, 1, MaxAttributes, TMessageId::DotCountAttributes);
        if (AttributeNames.emplace(Name).second) {
            long names = static_cast<long>(AttributeNames.size()) - 1;
            Count(names, 1, MaxAttributeNames, TMessageId::DotCountAttributeNames);
        }
    }

    // `subgraph name` without a body names a subgraph made before: its nodes are the operand.
    void FinishSubgraphReference() {
        if (!AfterSubgraph)
            return;
        AfterSubgraph = false;
        const auto known = SubgraphNodes.find(SubgraphName);
        Operand(known == SubgraphNodes.end() ? 0 : known->second);
        SubgraphName.clear();
    }

    bool PeekEquals() {
        const size_t saved = Pos;
        const int savedLine = Line;
        const std::string_view next = Next();
        Pos = saved;
        Line = savedLine;
        return next == "=";
    }

    // The next token, empty at the end of the text or at a string left open.
    std::string_view Next() {
        while (Pos < Text.size()) {
            const char c = Text[Pos];
            if (c == '\n') {
                ++Line;
                ++Pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++Pos;
            } else if (c == '#' && (Pos == 0 || Text[Pos - 1] == '\n')) {
                LineDirective();
                SkipTo("\n", false);
            } else if (Text.substr(Pos, 2) == "//") {
                SkipTo("\n", false);
            } else if (Text.substr(Pos, 2) == "/*") {
                Pos += 2;
                SkipTo("*/", true);
            } else {
                break;
            }
        }
        if (Pos >= Text.size())
            return {};
        const size_t start = Pos;
        const int startLine = Line;
        const auto c = static_cast<unsigned char>(Text[Pos]);
        if (c == '"') {
            for (++Pos; Pos < Text.size() && Text[Pos] != '"'; ++Pos) {
                if (Text[Pos] == '\\' && Pos + 1 < Text.size())
                    ++Pos;
                if (Text[Pos] == '\n')
                    ++Line;
            }
            if (Pos >= Text.size())
                return Open(startLine, '"');
            ++Pos;
        } else if (c == '<') {
            int depth = 0;
            for (; Pos < Text.size(); ++Pos) {
                depth += Text[Pos] == '<' ? 1 : Text[Pos] == '>' ? -1 : 0;
                if (Text[Pos] == '\n')
                    ++Line;
                if (depth == 0)
                    break;
            }
            if (Pos >= Text.size())
                return Open(startLine, '<');
            ++Pos;
        } else if (Text.substr(Pos, 2) == "->" || Text.substr(Pos, 2) == "--") {
            Pos += 2;
        } else if (IsIdByte(c) || (c == '-' && Pos + 1 < Text.size() && IsIdByte(Text[Pos + 1]))) {
            for (++Pos; Pos < Text.size() && IsIdByte(Text[Pos]); ++Pos) {
            }
        } else {
            ++Pos;
        }
        return Text.substr(start, Pos - start);
    }

    // A line of the preprocessor, `# 12 "file"` or `#line 12`, numbers the next line 12, for Graphviz too.
    void LineDirective() {
        size_t k = Pos + 1;
        if (Text.substr(k, 4) == "line")
            k += 4;
        while (k < Text.size() && (Text[k] == ' ' || Text[k] == '\t'))
            ++k;
        long number = 0;
        const size_t first = k;
        for (; k < Text.size() && Text[k] >= '0' && Text[k] <= '9' && number < 1000000000; ++k)
            number = number * 10 + (Text[k] - '0');
        if (k > first)
            Line = static_cast<int>(number) - 1;
    }

    std::string_view Open(int StartLine, char Mark) {
        Result.OpenString = true;
        Result.OpenStringLine = StartLine;
        Result.OpenStringMark = Mark;
        return {};
    }

    void SkipTo(std::string_view End, bool Past) {
        for (; Pos < Text.size() && Text.substr(Pos, End.size()) != End; ++Pos)
            if (Text[Pos] == '\n' && End != "\n")
                ++Line;
        if (Past)
            Pos = std::min(Pos + End.size(), Text.size());
    }

    std::string_view Text;
    size_t Pos = 0;
    int Line = 1;
    bool InList = false;
    bool Graphs = false;
    bool AfterGraph = false;
    bool AfterSubgraph = false;
    char Previous = '\0';
    std::string SubgraphName;
    std::vector<TGroup> Groups;
    std::unordered_map<std::string, long> SubgraphNodes;
    std::unordered_set<std::string_view> AttributeNames;
    std::string_view LastInList;
    TDotScan Result;
};

// cgraph's memory through a count: past the bound the reading stops taking text, so the parser ends soon
// (cgraph cannot take an allocation refused, it would crash on it).
struct TMemoryCount {
    size_t Bytes = 0;
    bool Past() const { return Bytes > MaxGraphvizMegabytes << 20; }
};
TMemoryCount* GraphvizMemory = nullptr;

// Graphviz's own allocator with a count in front. Its heap and its close are Graphviz's: with a close of its
// own, agclose would leave the freeing to it instead of freeing each object.
void* Allocate(void* Heap, size_t Size) {
    if (GraphvizMemory != nullptr)
        GraphvizMemory->Bytes += Size;
    return AgMemDisc.alloc(Heap, Size);
}

void* Resize(void* Heap, void* Pointer, size_t Old, size_t Size) {
    if (GraphvizMemory != nullptr && Size > Old)
        GraphvizMemory->Bytes += Size - Old;
    return AgMemDisc.resize(Heap, Pointer, Old, Size);
}

// The text handed to the parser a line at a time, as Graphviz's own readers do.
struct TTextChannel {
    std::string_view Text;
    size_t Pos = 0;
};

int ReadChannel(void* Channel, char* Buffer, int Size) {
    auto* channel = static_cast<TTextChannel*>(Channel);
    int count = 0;
    if (GraphvizMemory != nullptr && GraphvizMemory->Past())
        return 0;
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
        GraphvizMemory = &Memory;
        Previous = agseterrf(CollectGraphvizMessage);
        agreseterrors();
        aaglex_destroy();
        agreadline(1);
    }
    ~TGraphvizReading() {
        aaglex_destroy();
        agseterrf(Previous);
        GraphvizMessages = nullptr;
        GraphvizMemory = nullptr;
    }
    TGraphvizReading(const TGraphvizReading&) = delete;
    TGraphvizReading& operator=(const TGraphvizReading&) = delete;

    std::string Messages;
    TMemoryCount Memory;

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

} // namespace

std::unique_ptr<TTaskGraph> ParseDotFile(std::string_view Text, const std::string& FileName) {
    if (Text.find('\0') != std::string_view::npos)
        throw TaskFileError(FileName, TMessageId::DotZeroByte);
    // Graphviz does not take the byte order mark some editors put before UTF-8, which is DOT's own encoding.
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    // Graphviz would build a hostile file whole before its graph could be refused.
    const TDotScan scan = TDotScanner(Text).Scan();
    if (scan.Past != TMessageId::None)
        throw TaskFileError(FileName, TMessage(TMessageId::DotTooComplex, {TMessage(scan.Past), scan.Limit}));
    // Graphviz's scanner ends a file in an open string without a word.
    if (scan.OpenString)
        throw TaskFileError(FileName,
                            TMessage(TMessageId::DotOpenString,
                                     {scan.OpenStringLine, Quoted(std::string(1, scan.OpenStringMark))}));
    // A strict graph is read as a plain one, so two edges between the same nodes are refused as there rather
    // than made one edge with the last volume.
    std::string plain;
    if (scan.Strict != std::string_view::npos) {
        plain = Text;
        plain.replace(scan.Strict, 6, 6, ' ');
        Text = plain;
    }
    TGraphvizReading reading;
    TTextChannel channel{Text};
    Agiodisc_t io = AgIoDisc;
    io.afread = ReadChannel;
    Agmemdisc_t memory = AgMemDisc;
    memory.alloc = Allocate;
    memory.resize = Resize;
    Agdisc_t discipline{&memory, &AgIdDisc, &io};

    TGraphPtr graph(agread(&channel, &discipline));
    // Read on to the end: a second graph or stray text is a mistake, and the parser is left clean.
    int more = 0;
    if (graph)
        while (TGraphPtr next{agread(&channel, &discipline)})
            ++more;
    if (reading.Memory.Past())
        throw TaskFileError(FileName,
                            TMessage(TMessageId::DotTooComplex,
                                     {TMessage(TMessageId::DotCountMegabytes), MaxGraphvizMegabytes}));
    if (!reading.Messages.empty() || agerrors() != 0)
        throw TaskFileError(FileName, TMessage(TMessageId::DotNotAccepted, {OneLine(reading.Messages)}));
    if (!graph)
        throw TaskFileError(FileName, TMessageId::DotNoGraph);
    if (more > 0)
        throw TaskFileError(FileName, TMessageId::DotManyGraphs);
    return TaskOfGraph(graph.get(), FileName);
}

} // namespace mvs
