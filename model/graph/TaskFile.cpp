// The task file reader: lines, the token rule, the number rule, the checks of encoding and arc order, and
// the remarks on what the lenient reading changed.
#include "TaskFile.h"

#include "DotFormat.h"
#include "Errors.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#endif

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
#include <emmintrin.h>
#endif

namespace mvs {

namespace {

constexpr char EndOfText = 26;
// Far beyond any task of 30 nodes, and still small enough to hold in memory.
constexpr size_t MaxTaskFileSize = 64 * 1024 * 1024;

// The position of the first CR or LF from From on, or the text's size; sixteen bytes at a time where it can.
size_t LineEnd(std::string_view text, size_t from) {
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        if (ends != 0)
            return from + static_cast<size_t>(std::countr_zero(ends));
    }
#endif
    while (from < text.size() && text[from] != '\r' && text[from] != '\n')
        ++from;
    return from;
}

// Splits the text into lines ending at CR, LF or CR LF; code 26 ends the text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    if (auto end = text.find(EndOfText); end != std::string_view::npos)
        text = text.substr(0, end);
    std::vector<std::string_view> lines;
    lines.reserve(MaxNodes + 2);
    size_t start = 0;
    for (size_t pos = LineEnd(text, 0); pos < text.size(); pos = LineEnd(text, start)) {
        lines.push_back(text.substr(start, pos - start));
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            ++pos;
        start = pos + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct TNumber {
    long long Value = 0;
    bool Huge = false;  // more digits than any field could hold
    bool Clean = false; // the whole text is the number
};

// Leading blanks, an optional sign, decimal digits or hexadecimal after "$", "x" or "0x". A text that is
// not a clean integer gives the digits before the first misfit, without the sign.
TNumber ReadNumber(std::string_view text) {
    // Most tokens are short plain decimals, which the general rule below reads the same way.
    if (!text.empty() && text.size() <= 4) {
        long long value = 0;
        size_t k = 0;
        for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
            value = value * 10 + (text[k] - '0');
        if (k == text.size())
            return {value, false, true};
    }
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool hex = false;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    TNumber number;
    size_t digits = 0;
    for (; pos < text.size(); ++pos, ++digits) {
        int digit = DigitValue(text[pos], hex);
        if (digit < 0)
            break;
        if (number.Value > (1LL << 40))
            number.Huge = true;
        // Keep the low bits only: every field keeps at most 16 of them.
        number.Value = ((number.Value * (hex ? 16 : 10)) + digit) & ((1LL << 48) - 1);
    }
    bool clean = pos == text.size() && digits > 0;
    if (clean && negative)
        number.Value = -number.Value;
    number.Clean = clean;
    return number;
}

// A token as a remark shows it: printable ASCII and UTF-8 as they are, other bytes as \xNN, a long one cut.
std::string ShownToken(std::string_view token) {
    constexpr size_t MaxShown = 24;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    size_t k = 0;
    while (k < token.size() && shown.size() < MaxShown) {
        const auto c = static_cast<unsigned char>(token[k]);
        size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 1;
        bool valid = k + length <= token.size();
        for (size_t m = 1; valid && m < length; ++m)
            valid = (static_cast<unsigned char>(token[k + m]) & 0xC0) == 0x80;
        if (valid && length > 1) {
            // No over-long forms, surrogates or code points past U+10FFFF.
            const auto next = static_cast<unsigned char>(token[k + 1]);
            valid = !(c == 0xE0 && next < 0xA0) && !(c == 0xED && next >= 0xA0) &&
                    !(c == 0xF0 && next < 0x90) && !(c == 0xF4 && next >= 0x90);
        }
        if (length > 1 && valid) {
            shown.append(token.substr(k, length));
            k += length;
        } else if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++k;
        } else {
            shown += {'\\', 'x', Hex[c >> 4], Hex[c & 15]};
            ++k;
        }
    }
    if (k < token.size())
        shown += "…";
    return shown;
}

// Where the remarks on one row go, when they are asked for: its line and what its numbers are.
struct TRowCheck {
    int Line = 0;
    bool Times = false;
    std::vector<TReadingRemark>& Remarks;

    void Add(size_t Pos, TMessage Message) const {
        Remarks.push_back({Line, static_cast<int>(Pos) + 1, std::move(Message)});
    }

    // The token read at Pos as Number.
    void Token(std::string_view Text, size_t Pos, const TNumber& Number) const {
        const long long stored =
            Times ? static_cast<uint16_t>(Number.Value) : static_cast<uint8_t>(Number.Value);
        if (Text.empty() || Text == " ")
            Add(Pos, Pos == 0 ? TMessageId::RemarkLeadingBlank : TMessageId::RemarkExtraBlank);
        else if (!Number.Clean)
            Add(Pos, TMessage(TMessageId::RemarkNotANumber, {ShownToken(Text), stored}));
        else if (Number.Value != stored)
            Add(Pos, TMessage(Times ? TMessageId::RemarkTimeOutside : TMessageId::RemarkVolumeOutside,
                              {ShownToken(Text), stored}));
    }

    // The line ended after Read of Count numbers.
    void Short(std::string_view Line, int Read, int Count) const {
        if (Line.empty())
            Add(0, TMessageId::RemarkEmptyLine);
        else
            Add(Line.size(),
                TMessage(Times ? TMessageId::RemarkShortTimes : TMessageId::RemarkShortRow, {Read, Count}));
    }

    // The Count numbers took the line up to Pos: anything but blanks after it is not read.
    void Rest(std::string_view Line, size_t Pos, int Count) const {
        if (Pos >= Line.size())
            return;
        if (const size_t more = Line.find_first_not_of(' ', Pos); more != std::string_view::npos)
            Add(more, TMessage(TMessageId::RemarkRowGoesOn, {Count}));
    }
};

// Reads count numbers from a row by the token rule; missing tokens read as 0. Check, when given, hears every
// place where the rule changed what the row seems to say.
template <typename Store>
void ReadRow(std::string_view line, int count, Store store, const TRowCheck* check = nullptr) {
    size_t pos = 0;
    for (int k = 1; k <= count; ++k) {
        std::string_view token;
        const size_t at = pos;
        if (pos < line.size()) {
            bool single = pos + 1 == line.size() || line[pos + 1] == ' ';
            // Most tokens are one digit.
            if (single && line[pos] >= '0' && line[pos] <= '9') {
                store(k, line[pos] - '0');
                pos += 2;
                continue;
            }
            if (single) {
                token = line.substr(pos, 1);
                pos += 1;
            } else {
                size_t end = pos;
                while (end < line.size() && line[end] != ' ')
                    ++end;
                token = line.substr(pos, end - pos);
                pos = end;
            }
        } else if (check) {
            check->Short(line, k - 1, count);
            check = nullptr; // the rest of the row is missing too, said once
        }
        pos += 1;
        const TNumber number = ReadNumber(token);
        store(k, number.Value);
        if (check)
            check->Token(token, at, number);
    }
    if (check)
        check->Rest(line, pos, count);
}

// Most rows of the arc matrix are single digits one blank apart: such a row goes into Row[1..Count] sixteen
// characters at a time where it can. False for any other row, which the token rule then reads again whole.
bool ReadDigitRow(std::string_view line, int count, uint8_t* row) {
    const auto last = static_cast<size_t>(2 * count - 2);
    if (line.size() <= last || (line.size() != last + 1 && line[last + 1] != ' '))
        return false;
    size_t pos = 0;
    int k = 1;
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
    // Eight digits and their blanks a chunk: digits in the even bytes, blanks in the odd ones.
    constexpr unsigned DigitBytes = 0x5555, BlankBytes = 0xAAAA;
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9), blank = _mm_set1_epi8(' ');
    for (; pos + 16 <= last; pos += 16, k += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + pos));
        const __m128i digits = _mm_sub_epi8(chunk, zero);
        const auto isDigit =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(digits, nine), nine)));
        const auto isBlank = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blank)));
        if ((isDigit & DigitBytes) != DigitBytes || (isBlank & BlankBytes) != BlankBytes)
            return false;
        const __m128i values = _mm_packus_epi16(_mm_and_si128(digits, _mm_set1_epi16(0x00FF)), digits);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + k), values);
    }
#endif
    for (;; pos += 2, ++k) {
        const auto digit = static_cast<unsigned>(line[pos] - '0');
        if (digit > 9 || (pos < last && line[pos + 1] != ' '))
            return false;
        row[k] = static_cast<uint8_t>(digit);
        if (pos == last)
            return true;
    }
}

// A byte order mark names an encoding the reader does not take; without one every file is read as plain text.
void CheckEncoding(std::string_view text, const std::string& fileName) {
    if (text.starts_with("\xEF\xBB\xBF"))
        throw TaskFileError(fileName, TMessageId::TaskFileBom);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw TaskFileError(fileName, TMessageId::TaskFileUtf16);
}

// The model relies on every arc running from a lower to a higher node number.
void CheckArcsRunForward(const TArcMatrix& matrix, int n, const std::string& fileName) {
    for (int i = 1; i <= n; ++i)
        if (const uint32_t back = ArcColumns(matrix[i]) & ((2u << i) - 2); back != 0)
            throw TaskFileError(fileName, TMessage(TMessageId::ArcNotForward, {i, std::countr_zero(back)}));
}

// Where the lines the reader uses end: after the node count's line, the matrix and the times. Fed the text
// as it arrives, so a big file is read only as far as the format goes.
class TLineCounter {
  public:
    // True once every line the reader uses is complete in Text (its first Seen bytes already counted).
    bool Complete(std::string_view text) {
        for (; Seen < text.size(); ++Seen) {
            const char c = text[Seen];
            if (c == EndOfText)
                return true;
            if (c == '\n' && Seen > 0 && text[Seen - 1] == '\r')
                continue; // the second half of CR LF
            if (c != '\r' && c != '\n')
                continue;
            ++Lines;
            if (Lines == 1) {
                const TNumber count = ReadNumber(text.substr(0, Seen));
                // A count the reader refuses needs no more lines.
                if (count.Huge || count.Value < 1 || count.Value > MaxNodes)
                    return true;
                Needed = static_cast<int>(count.Value) + 2;
            }
            // A CR that ends the last line used may still be followed by its LF: harmless either way.
            if (Needed > 0 && Lines >= Needed)
                return true;
        }
        return false;
    }

  private:
    size_t Seen = 0;
    int Lines = 0;
    int Needed = 0;
};

// The reader; Remarks, when given, gets every place where its lenient rules changed what a line seems to say.
// Asking for them changes nothing of what is read.
TTaskGraph ReadTaskText(std::string_view Text, const std::string& FileName,
                        std::vector<TReadingRemark>* Remarks) {
    CheckEncoding(Text, FileName);
    std::vector<std::string_view> lines = SplitLines(Text);
    if (lines.empty())
        throw TaskFileError(FileName, TMessageId::TaskFileEmpty);
    TNumber count = ReadNumber(lines[0]);
    if (count.Huge || count.Value < 1 || count.Value > MaxNodes)
        throw TaskFileError(FileName, TMessage(TMessageId::NodeCountOutside, {MaxNodes}));

    const int n = static_cast<int>(count.Value);
    TArcMatrix matrix{};
    TNodeTimes times{};
    const int lineCount = static_cast<int>(lines.size());
    for (int l = 2; l <= n + 1 && l <= lineCount; ++l) {
        const std::optional<TRowCheck> check =
            Remarks ? std::optional<TRowCheck>({l, false, *Remarks}) : std::nullopt;
        if (!ReadDigitRow(lines[l - 1], n, matrix[l - 1].data()))
            ReadRow(
                lines[l - 1], n, [&](int j, long long v) { matrix[l - 1][j] = static_cast<uint8_t>(v); },
                check ? &*check : nullptr);
        else if (check)
            check->Rest(lines[l - 1], 2 * static_cast<size_t>(n), n);
    }
    if (lineCount >= n + 2) {
        const std::optional<TRowCheck> check =
            Remarks ? std::optional<TRowCheck>({n + 2, true, *Remarks}) : std::nullopt;
        ReadRow(
            lines[n + 1], n, [&](int k, long long v) { times[k] = static_cast<uint16_t>(v); },
            check ? &*check : nullptr);
    } else if (Remarks) {
        if (lineCount < n + 1)
            Remarks->push_back(
                {lineCount + 1, 1, TMessage(TMessageId::RemarkRowsMissing, {n + 1 - lineCount})});
        Remarks->push_back({n + 2, 1, TMessageId::RemarkTimesMissing});
    }
    CheckArcsRunForward(matrix, n, FileName);
    return BuildGraph(n, matrix, times);
}

} // namespace

TTaskGraph ParseTaskGraph(std::string_view Text, const std::string& FileName) {
    return ReadTaskText(Text, FileName, nullptr);
}

TTaskGraph ParseTaskGraph(std::string_view Text, const std::string& FileName,
                          std::vector<TReadingRemark>& Remarks) {
    return ReadTaskText(Text, FileName, &Remarks);
}

TMessage RemarkText(const TReadingRemark& Remark) {
    return TMessage(TMessageId::RemarkAt, {Remark.Line, Remark.Column, Remark.Message});
}

std::unique_ptr<TTaskGraph> ParseTaskFile(std::string_view Text, const std::string& FileName) {
    return std::unique_ptr<TTaskGraph>(new TTaskGraph(ParseTaskGraph(Text, FileName)));
}

namespace {

// What the path names, links followed; a path whose status cannot be had counts as missing.
struct TFileKind {
    bool Exists = false;
    bool Regular = false;
    uintmax_t Size = 0;
};

TFileKind KindOf(const std::string& FileName) {
#if defined(__unix__) || defined(__APPLE__)
    // The status straight from the system: a std::filesystem path would first be split into its parts.
    struct stat status {};
    if (::stat(FileName.c_str(), &status) != 0)
        return {};
    const bool regular = S_ISREG(status.st_mode);
    return {true, regular, regular && status.st_size > 0 ? static_cast<uintmax_t>(status.st_size) : 0};
#else
    // Only a regular file has a size, so the status is asked for only to say why there is none.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(FileName, error);
    if (!error)
        return {true, true, size};
    const auto status = std::filesystem::status(FileName, error);
    return {std::filesystem::exists(status), std::filesystem::is_regular_file(status), 0};
#endif
}

} // namespace

std::unique_ptr<std::FILE, int (*)(std::FILE*)> OpenTaskFile(const std::string& FileName, uintmax_t* Size) {
    // A FIFO would block the open and a device may never end: only regular files are task files.
    const TFileKind kind = KindOf(FileName);
    if (!kind.Exists)
        throw TaskFileError(FileName, TMessageId::TaskFileNotFound);
    if (!kind.Regular)
        throw TaskFileError(FileName, TMessageId::TaskFileNotRegular);
    if (Size)
        *Size = kind.Size;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(FileName.c_str(), "rb"), std::fclose);
    if (!file)
        throw TaskFileError(FileName, errno == EACCES || errno == EPERM ? TMessageId::TaskFileNoAccess
                                                                        : TMessageId::TaskFileNotOpened);
    return file;
}

namespace {

// The text of a task file as far as the reader uses it.
std::string TaskFileText(const std::string& FileName) {
    uintmax_t size = 0;
    auto file = OpenTaskFile(FileName, &size);
    // Read straight into our buffer; a short read is the end or an error, so no further read is needed. A
    // small file is asked for by its size, so that no read is left to find its end.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    std::string text;
    TLineCounter lines;
    char buffer[65536];
    size_t want = size > 0 && size < sizeof buffer ? static_cast<size_t>(size) : sizeof buffer;
    size_t got;
    do {
        got = std::fread(buffer, 1, want, file.get());
        text.append(buffer, got);
        // A short read has brought the whole file; the count only ends a long one early.
        if (got == sizeof buffer && lines.Complete(text))
            break;
        if (text.size() > MaxTaskFileSize)
            throw TaskFileError(FileName, TMessageId::TaskFileTooLarge);
        want = sizeof buffer;
    } while (got == sizeof buffer);
    if (std::ferror(file.get()))
        throw TaskFileError(FileName, TMessageId::TaskFileNotRead);
    return text;
}

} // namespace

TTaskGraph LoadTaskGraph(const std::string& FileName) {
    return ParseTaskGraph(TaskFileText(FileName), FileName);
}

std::vector<TReadingRemark> CheckTaskFile(const std::string& FileName) {
    std::vector<TReadingRemark> remarks;
    if (IsDotFileName(FileName))
        LoadDotFile(FileName); // its reader takes no slips: it reads the file as written or refuses it
    else
        ParseTaskGraph(TaskFileText(FileName), FileName, remarks);
    return remarks;
}

std::unique_ptr<TTaskGraph> LoadTaskFile(const std::string& FileName) {
    return std::unique_ptr<TTaskGraph>(new TTaskGraph(LoadTaskGraph(FileName)));
}

std::string ExtractTaskName(const std::string& Path) {
    size_t slash = Path.find_last_of("/\\");
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

} // namespace mvs
