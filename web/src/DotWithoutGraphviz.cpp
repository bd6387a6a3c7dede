// DOT reading where Graphviz is not built (the browser): such files are refused with a word on why.
#include "DotFormat.h"
#include "Errors.h"

namespace mvs {

std::unique_ptr<TTaskGraph> ParseDotFile(std::string_view, const std::string& FileName) {
    throw TaskFileError(FileName, TMessageId::WebDotNotRead);
}

} // namespace mvs
