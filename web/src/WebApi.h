// What the page asks of the model: requests and answers as JSON texts, task files kept in memory.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace mvs::web {

// Keeps Text as the task file Name (a bare name) for the requests that follow; false when it cannot.
bool PutFile(const std::string& Name, const std::string& Text);
// The page's side of PutFile: the file's bytes as a Uint8Array (a JS string would go in as UTF-8).
bool PutFileBytes(const std::string& Name, const emscripten::val& Bytes);

// Answers one request, {"command": ..., "files": [...], "lang": "ru"|"en", ...}, with
// {"ok": true, "result": ..., "warnings": [...]} or {"ok": false, "error": "the desktop program's message"}.
// Commands and their fields:
//   run       cpus, buses, strategy, priorities (list positions' task slots): mvs-cli run --json, and
//   "report" trace     as run, from, to: the decision log's events as mvs-cli trace --json gives them, one a
//   line graph     width, height: mvs-cli graph --json of the first file and its picture's layout sweep
//   strategy; optimize: time, criterion; compare: cpus, buses, curve ("fixed"|"equal") and "csv" generate
//   family, seed, nodes: the graph's task file text, kept as "name"
// Every answer of a study also holds the text report mvs-cli prints ("report").
std::string Request(const std::string& Json);

} // namespace mvs::web
