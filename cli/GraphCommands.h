// mvs-cli's generate and convert: graphs made by the generator written as task files, and task files turned
// between the task file format and DOT.
#pragma once

#include "Generator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The options of generate, one field a flag; an option left unset takes the family's default (in brackets).
// A family takes the common options and its own; another family's option is refused.
struct TGenerateOptions {
    std::optional<int> Nodes; // --nodes N     chain (8); layered (12, entry and exit included); 1..30
    std::optional<int> Width; // --width W     fork-join: branches of a stage (4); layered: most nodes in a
                              //               layer (4)
    std::optional<double> Density; // --density D   layered: the chance 0..1 of each possible arc (0.3)
    std::optional<int> Jump;       // --jump J      layered: the most layers an arc spans (2)
    std::optional<int> Levels;    // --levels L    in-tree, out-tree: levels, 1 the root alone (4); fork-join:
                                  //               stages (1)
    std::optional<int> Branching; // --branching B in-tree, out-tree: children of an inner node (2)
    std::optional<int> Rows;      // --rows R      diamond (4)
    std::optional<int> Cols;      // --cols C      diamond (4)
    std::optional<int> Size;      // --size M      gaussian: the matrix size 2..7 (5)
    std::optional<int> Points;    // --points P    fft: 2, 4 or 8 (4)
    std::optional<mvs::TValueRange> Times; // --times A..B    every family: node times within 0..65535 (1..20)
    std::optional<mvs::TValueRange> Volumes; // --volumes A..B  every family: arc volumes within 1..255 (1..9)
    std::optional<double>
        Ccr; // --ccr R  every family: volumes from the ratio of a transfer (twice the volume) to
             //          a node's time, above 0 up to 1000 (off); not with --volumes
};

// "A..B", or "A" alone for A..A, of whole numbers; false for anything else.
bool ParseValueRange(std::string_view Text, mvs::TValueRange& Range);

// The family's defaults with the options given. Throws mvs::GeneratorError for an option the family does not
// take or --volumes with --ccr.
mvs::TGeneratorOptions GeneratorOptionsOf(mvs::TGraphFamily Family, const TGenerateOptions& Options);

// Writes Count (1 or more) distinct graphs of Family (its name as mvs::FamilyName spells it) into OutDir,
// made when missing, as "<family>-<seed>-<k>.dat" for k = 1..Count; graph k is made from the seed its line
// names, graph 1 from Seed itself. Returns one line a file in Language: its path, nodes, arcs, the
// one-processor
// ("максимальное") and critical path ("минимальное") times and its seed. Throws mvs::GeneratorError for the
// family, its options or its class, mvs::MvsError for a file or folder that cannot be written (the files
// before it stay, and the message names them). A symbolic link under one of the names is refused, never
// followed or replaced.
std::string GenerateCommand(const std::string& Family, const TGenerateOptions& Options, uint64_t Seed,
                            int Count, const std::string& OutDir,
                            mvs::TLanguage Language = mvs::TLanguage::Russian);

// Reads In (DOT for .dot and .gv, a task file otherwise) and writes it into Out in the format of Out's suffix
// (.dat, .dot, .gv; any case). Returns the line "In → Out : nodes, arcs" in Language. Throws
// mvs::TaskFileError naming In when it cannot be read, or when DOT cannot hold it (several entries or exits,
// which task files allow), and mvs::MvsError for Out's suffix or a failed write.
std::string ConvertCommand(const std::string& In, const std::string& Out,
                           mvs::TLanguage Language = mvs::TLanguage::Russian);
