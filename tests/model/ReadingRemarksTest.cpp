// The remarks of the task file reader: where its lenient rules changed what a line seems to say, and that
// asking for them changes nothing of what is read.
#include "../HostileFiles.h"
#include "Errors.h"
#include "Random.h"
#include "TaskFile.h"
#include "TempFolder.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace mvs;

namespace {

// One text for the reader with everything it should remark on. An empty list says that the text is
// clean.
struct TSlipCase {
    const char* Name;
    std::string Text;
    // Line, column and id of each remark, in order.
    std::vector<std::tuple<int, int, TMessageId>> Remarks;
};

const std::string Head = "3\r\n";
const std::string Rows = "0 2 3\r\n0 0 1\r\n0 0 0\r\n";

// Drops the arguments of the remarks, so the table needs to give just place and kind. The wording
// has its own test below.
std::vector<std::tuple<int, int, TMessageId>> Places(const std::vector<TReadingRemark>& remarks) {
    std::vector<std::tuple<int, int, TMessageId>> places;
    for (const TReadingRemark& r : remarks)
        places.emplace_back(r.Line, r.Column, r.Message.Id);
    return places;
}

using M = TMessageId;

const std::vector<TSlipCase> SlipCases = {
    {"Clean", Head + Rows + "10 20 5\r\n", {}},
    {"CleanWithTrailingBlanksAndLaterLines", Head + "0 2 3 \r\n0 0 1\r\n0 0 0\r\n10 20 5  \r\nnotes\r\n", {}},
    {"CleanHexAndSigns", Head + "0 $2 0x3\r\n0 0 +1\r\n0 0 0\r\n10 -0 5\r\n", {}},
    {"CleanTimesAtTheirLimit", Head + Rows + "0 65535 5\r\n", {}},
    {"DoubleBlank",
     Head + "0  2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n",
     {{2, 3, M::RemarkExtraBlank}, {2, 6, M::RemarkRowGoesOn}}},
    {"TripleBlank", Head + "0   2\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", {{2, 3, M::RemarkExtraBlank}}},
    {"LeadingBlank",
     Head + " 0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n",
     {{2, 1, M::RemarkLeadingBlank}, {2, 6, M::RemarkRowGoesOn}}},
    {"MissingTime", Head + Rows + "10 20\r\n", {{5, 6, M::RemarkShortTimes}}},
    {"LetterForATime", Head + Rows + "10 a 5\r\n", {{5, 4, M::RemarkNotANumber}}},
    {"LetterAfterDigits", Head + Rows + "10 2o 5\r\n", {{5, 4, M::RemarkNotANumber}}},
    {"TabBetweenNumbers",
     Head + "0 2\t3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n",
     {{2, 3, M::RemarkNotANumber}, {2, 6, M::RemarkShortRow}}},
    {"ShortRow", Head + "0 2\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", {{2, 4, M::RemarkShortRow}}},
    {"LongRow", Head + "0 2 30 4\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", {{2, 8, M::RemarkRowGoesOn}}},
    {"LongDigitRow",
     Head + Rows.substr(0, 5) + " 9\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n",
     {{2, 7, M::RemarkRowGoesOn}}},
    {"EmptyLine", Head + "0 2 3\r\n0 0 1\r\n\r\n10 20 5\r\n", {{4, 1, M::RemarkEmptyLine}}},
    {"VolumeOutside", Head + "0 300 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", {{2, 3, M::RemarkVolumeOutside}}},
    {"NegativeTime", Head + Rows + "10 -1 5\r\n", {{5, 4, M::RemarkTimeOutside}}},
    {"TimeOutside", Head + Rows + "10 70000 5\r\n", {{5, 4, M::RemarkTimeOutside}}},
    {"NoTimes", Head + Rows, {{5, 1, M::RemarkTimesMissing}}},
    {"NoRows", Head, {{2, 1, M::RemarkRowsMissing}, {5, 1, M::RemarkTimesMissing}}},
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// TSlipCase. Failures then show the name of the case instead of its bytes.
void PrintTo(const TSlipCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReadingRemarks : public ::testing::TestWithParam<TSlipCase> {};

} // namespace

TEST_P(ReadingRemarks, SayWhereTheLenientReadingChangedALine) {
    const TSlipCase& c = GetParam();
    std::vector<TReadingRemark> remarks;
    ParseTaskGraph(c.Text, "slip.dat", remarks);
    // Compares the whole list, so a remark too many fails as much as a missing one, and the clean
    // cases check that ordinary files stay without remarks.
    EXPECT_EQ(Places(remarks), c.Remarks);
    // Every remark has its words in both languages.
    for (const TReadingRemark& r : remarks)
        for (TLanguage language : {TLanguage::Russian, TLanguage::English}) {
            const std::string text = Text(RemarkText(r), language);
            // A brace left in the text would be a placeholder that got no value.
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            EXPECT_NE(text.find(std::to_string(r.Column)), std::string::npos) << text;
        }
}

// GoogleTest takes only letters, digits and underscores in these names and wants each one once,
// which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(Cases, ReadingRemarks, ::testing::ValuesIn(SlipCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadingRemarksText, SaysWhatWasReadAndWhatWasProbablyMeant) {
    std::vector<TReadingRemark> remarks;
    // The token "7z" starts at column 4 and 70000 at column 7. The time keeps its low 16 bits:
    // 70000 - 65536 = 4464.
    ParseTaskGraph(Head + Rows + "10 7z 70000\r\n", "slip.dat", remarks);
    // Fatal, because the lines below index the remarks.
    ASSERT_EQ(remarks.size(), 2u);
    EXPECT_EQ(Text(RemarkText(remarks[0])),
              "строка 5, столбец 4: «7z» не число: прочитано как 7; вероятно, имелось в виду число");
    EXPECT_EQ(Text(RemarkText(remarks[1]), TLanguage::English),
              "line 5, column 7: the time 70000 is outside 0..65535 and is read as 4464");
    // Bytes that are no text are shown escaped, and a long token cut.
    remarks.clear();
    ParseTaskGraph(Head + Rows + "10 \x01\xFF" + std::string(40, 'q') + " 5\r\n", "slip.dat", remarks);
    ASSERT_EQ(remarks.size(), 1u);
    // Of the token's 42 bytes 18 are shown: two as escapes of four characters each and 16 letters,
    // 24 characters before the ellipsis.
    EXPECT_EQ(remarks[0].Message.Arguments[0].Plain, "\\x01\\xFF" + std::string(16, 'q') + "…");
}

namespace {

// The lines as the reader splits them: CR, LF or CR LF ends one, code 26 ends the text.
std::vector<std::string> Lines(std::string text) {
    // Without code 26 find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
    std::string line;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\r' && text[k] != '\n') {
            line += text[k];
            continue;
        }
        // Takes CR LF as one end. Otherwise the LF would end a second, empty line and shift all
        // the lines after it.
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')
            ++k;
        lines.push_back(line);
        line.clear();
    }
    // A last line without an end still counts, but nothing after the final end makes no line:
    // "a\r\n" is one line, not two.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// A strict reading of a number: a sign, then decimal digits or hexadecimal after "$", "x" or "0x", nothing
// else.
std::optional<long long> StrictNumber(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
        negative = token[0] == '-';
        token.remove_prefix(1);
    }
    int base = 10;
    // Has to come before the single-character prefixes and the decimal case: "0x3" begins with a
    // digit and would stop at the x.
    if (token.starts_with("0x") || token.starts_with("0X")) {
        base = 16;
        token.remove_prefix(2);
    } else if (!token.empty() && (token[0] == '$' || token[0] == 'x' || token[0] == 'X')) {
        base = 16;
        token.remove_prefix(1);
    }
    // Also catches a prefix with nothing after it, such as "$". A second sign is refused here
    // because from_chars takes a minus itself and would let "--5" through. Twelve digits, even
    // hexadecimal ones, fit long long.
    if (token.empty() || token.size() > 12 || token[0] == '+' || token[0] == '-')
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    // Stopping early is a failure too: "2o" parses as 2 but leaves the "o".
    if (error != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    return negative ? -value : value;
}

// A row read as a person reads it: exactly Count numbers one blank apart, in range, blanks after them
// allowed.
std::optional<std::vector<int>> StrictRow(std::string line, int count, long long max) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::vector<int> row;
    size_t start = 0;
    // "0 2 3" gives tokens at 0, 2 and 4, then start becomes 6, past the size 5, and the loop
    // ends. Two blanks in a row give an empty token, which StrictNumber refuses. A line of blanks
    // alone is empty by now and gives no numbers.
    while (start <= line.size() && !line.empty()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        const std::optional<long long> value =
            StrictNumber(std::string_view(line).substr(start, end - start));
        // The range is checked before the cast, so the value fits an int.
        if (!value || *value < 0 || *value > max)
            return std::nullopt;
        row.push_back(static_cast<int>(*value));
        start = end + 1;
    }
    if (static_cast<int>(row.size()) != count)
        return std::nullopt;
    return row;
}

// The reader with and without remarks on one text: the same graph or the same refusal; and a text without
// remarks says exactly what was read.
void ExpectRemarksAgreeWithTheReader(const std::string& text, const std::string& label) {
    // Runs in two stages. First both forms of the reader must agree on the graph or on the words
    // of the refusal. Then, if there were no remarks, the strict functions above read the text
    // again independently and must find the same numbers. Fatal checks leave just this function,
    // so a caller in a loop has to look for them itself.
    SCOPED_TRACE(label);
    std::optional<TTaskGraph> plain;
    std::string refusal;
    try {
        plain = ParseTaskGraph(text, "agree.dat");
    } catch (const TaskFileError& error) {
        refusal = error.what();
    }
    std::vector<TReadingRemark> remarks;
    try {
        const TTaskGraph checked = ParseTaskGraph(text, "agree.dat", remarks);
        ASSERT_TRUE(plain) << "refused only without remarks: " << refusal;
        for (int k = 1; k <= plain->NodeCount; ++k)
            ASSERT_EQ(MatrixRow(checked, k), MatrixRow(*plain, k));
        ASSERT_EQ(NodeTimes(checked), NodeTimes(*plain));
    } catch (const TaskFileError& error) {
        // If the plain reading succeeded, refusal is still empty and differs from the error's
        // text, so a refusal on one side alone fails here.
        ASSERT_EQ(error.what(), refusal);
        return;
    }
    // Pairs compare by line first and then by column. Two remarks at one place are allowed.
    for (size_t k = 1; k < remarks.size(); ++k)
        ASSERT_TRUE(std::pair(remarks[k - 1].Line, remarks[k - 1].Column) <=
                    std::pair(remarks[k].Line, remarks[k].Column))
            << "remarks out of the text's order";
    // With a remark the text says something other than what was read, so the strict reading can't
    // be expected to match.
    if (!remarks.empty())
        return;
    const std::vector<std::string> lines = Lines(text);
    const int n = plain->NodeCount;
    // The count, n rows and the times. Further lines are allowed, as the reader takes them for
    // notes.
    ASSERT_GE(static_cast<int>(lines.size()), n + 2) << "lines missing without a remark";
    for (int k = 1; k <= n; ++k) {
        // Index 0 is the count, so row k is lines[k], which is line k + 1 in the messages. Volumes
        // go up to 255, times below up to 65535.
        const std::optional<std::vector<int>> row = StrictRow(lines[k], n, 255);
        ASSERT_TRUE(row) << "line " << k + 1 << " is no clean row, and no remark says so: " << lines[k];
        ASSERT_EQ(*row, MatrixRow(*plain, k)) << "line " << k + 1;
    }
    const std::optional<std::vector<int>> times = StrictRow(lines[n + 1], n, 65535);
    ASSERT_TRUE(times) << "the times are no clean row, and no remark says so: " << lines[n + 1];
    ASSERT_EQ(*times, NodeTimes(*plain));
}

std::string FileText(const std::filesystem::path& path) {
    // Binary mode keeps CR LF and code 26 as they are in the file, and the reader's rules depend
    // on both.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(ReadingRemarksAgree, OnTheFuzzCorpusTheExamplesAndTheHostileFiles) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_READER_CORPUS)) {
        ExpectRemarksAgreeWithTheReader(FileText(entry.path()), entry.path().filename().string());
        ++files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        std::vector<TReadingRemark> remarks;
        // The examples are held to more than agreement: they must be read without a single remark.
        ParseTaskGraph(FileText(entry.path()), entry.path().string(), remarks);
        EXPECT_TRUE(remarks.empty()) << entry.path() << " is an example and reads as written";
        ++files;
    }
    const TTempFolder folder;
    for (const THostileCase& c : HostileCases()) {
        // The strict functions know only the matrix format, so cases in other formats are left
        // out.
        if (std::string(c.Suffix) != ".dat")
            continue;
        const std::filesystem::path path = folder.File(HostileFileName(c));
        c.Make(path);
        std::error_code error;
        // A case may leave something that is no regular file, so its size is asked for only after
        // this check, and both calls report through error instead of throwing. Files of 1 MiB
        // (1048576 bytes) or more are not compared.
        if (std::filesystem::is_regular_file(path, error) &&
            std::filesystem::file_size(path, error) < (1u << 20))
            ExpectRemarksAgreeWithTheReader(FileText(path), c.Name);
        ++files;
    }
    // Keeps the test from passing when a folder is empty and there was next to nothing to compare.
    EXPECT_GT(files, 40);
}

TEST(ReadingRemarksAgree, OnSlipsMadeAtRandomInTheExamples) {
    std::vector<std::string> examples;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES))
        examples.push_back(FileText(entry.path()));
    ASSERT_FALSE(examples.empty());
    // Pieces that touch the reader's rules: blanks, an empty string that only deletes, letters, a
    // sign, numbers past the limits, a tab, a line end and hexadecimal prefixes.
    const std::string slips[] = {" ",  "  ",   "",      "a", "-",  "1",  "300",
                                 "\t", "\r\n", "70000", "x", "$F", " 7", "7 "};
    // The seed is fixed, so each run makes the same slips and the number of a failed trial is
    // enough to find its text again.
    TRandom random(26);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string text = examples[random.Below(static_cast<int>(examples.size()))];
        for (int edit = random.Next(1, 3); edit > 0; --edit) {
            const size_t at = static_cast<size_t>(random.Below(static_cast<int>(text.size())));
            // Without a cut the slip is inserted, otherwise it replaces up to two characters,
            // which may split a CR LF. At the end of the text replace cuts no more than there is.
            const size_t cut = random.Chance(50) ? static_cast<size_t>(random.Below(3)) : 0;
            text.replace(at, cut, slips[random.Below(std::size(slips))]);
        }
        ExpectRemarksAgreeWithTheReader(text, "trial " + std::to_string(trial));
        // Ends at the first text that disagrees instead of going through the rest of the 3000.
        if (HasFatalFailure())
            return;
    }
}

TEST(ReadingRemarksFile, CheckReadsTheFileAsTheReaderDoesAndRefusesAsItDoes) {
    const TTempFolder folder;
    const std::string slip = folder.File("slip.dat");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read. The text is that of the DoubleBlank case, hence two remarks.
    std::ofstream(slip, std::ios::binary) << Head << "0  2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n";
    EXPECT_EQ(CheckTaskFile(slip).size(), 2u);
    const std::string dot = folder.File("three.dot");
    std::ofstream(dot, std::ios::binary) << hostile::ThreeNodesDot;
    // A DOT file is accepted as well and has no remarks of this kind.
    EXPECT_TRUE(CheckTaskFile(dot).empty());
    EXPECT_THROW(CheckTaskFile(folder.File("missing.dat")), TaskFileError);
    const std::string zero = folder.File("zero.dat");
    std::ofstream(zero, std::ios::binary) << "0\r\n";
    // A count of 0 is an error and not a remark: there is no graph that the lenient rules could
    // make of it.
    EXPECT_THROW(CheckTaskFile(zero), TaskFileError);
}
