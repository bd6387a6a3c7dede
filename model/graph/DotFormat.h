// Task graphs in Graphviz DOT: read through Graphviz's own parser (cgraph), written as plain text.
#pragma once

#include "Message.h"
#include "TaskGraph.h"

#include <memory>
#include <string>
#include <string_view>

namespace mvs {

// Whether FileName ends in ".dot" or ".gv" (any case): those are read as DOT, every other file as a task
// file.
bool IsDotFileName(const std::string& FileName);

// Reads a task graph from DOT text; FileName only names the file in errors. Throws TaskFileError.
// - One directed graph (`digraph`, `strict digraph`); an undirected graph, a second graph or text after the
//   graph is refused, and so is anything Graphviz warns about (a badly delimited number, ...).
// - Node time: attribute `time`, else a `label` that is a whole number (0..65535). Arc volume: `volume`, else
//   `label`, else `weight` (1..255). Values are decimal digits only; an HTML label is not a number.
// - Node names are free; subgraphs and clusters add their nodes and edges (and their defaults) to the graph.
// - Two edges from one node to another are refused, in a strict digraph too (where DOT would make them one
//   edge with the last volume); so are a cycle, more than MaxNodes nodes, an empty graph, several entries or
//   exits.
// - A text far past what a task needs (counted before Graphviz builds anything: node mentions, the edges
//   subgraphs multiply, subgraphs, attributes and their names, nesting) is refused at once, and so is a
//   string left open (with its line); Graphviz's memory for one reading is bounded too.
// - Names in messages are shown on one line, bytes that are not UTF-8 as \xHH.
// - Nodes are numbered in topological order, ties in the order the nodes first appear in the text, so a file
//   written by DotText reads back with its own numbers.
std::unique_ptr<TTaskGraph> ParseDotFile(std::string_view Text, const std::string& FileName);

// Reads a DOT file as above, refusing what is not a regular file as the task file reader does.
std::unique_ptr<TTaskGraph> LoadDotFile(const std::string& FileName);

// A `digraph` named Name with nodes n1..nN (attribute `time`) and arcs in the order of the task file's matrix
// (attribute `volume`), each with a `label` for people; LF line ends.
std::string DotText(const TTaskGraph& Graph, const std::string& Name);

// Writes DotText to FileName through WriteFileAtomically; false (and Error) when it cannot be written.
bool WriteDotFile(const std::string& FileName, const TTaskGraph& Graph, const std::string& Name,
                  TMessage* Error = nullptr);

} // namespace mvs
