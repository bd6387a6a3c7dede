// The languages of the program's texts, and the English of the texts the model makes in Russian.
#include "Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

namespace mvs {

namespace {

struct TTemplate {
    std::string_view Russian;
    std::string_view English;
};

// Russian texts and their English. {1}..{9} stand for what the message was made with (numbers, names,
// paths, other texts of this table); each is matched in the Russian and put in its place in the English.
// A text with a file name after ": " needs no entry of its own: the part before it is looked up.
// The first template that matches wins, so the general ones (fragments that begin other messages) come last.
constexpr std::array Templates{
    // The program, its units, strategies and criteria.
    TTemplate{"Моделирование МВС", "Multiprocessor System Modelling"},
    TTemplate{" МТ", " MT"},
    TTemplate{"С  максимальным  временем  выполнения", "With the maximum execution time"},
    TTemplate{"С  минимальным  временем  выполнения", "With the minimum execution time"},
    TTemplate{"С  максимальным  количеством  последователей", "With the most successors"},
    TTemplate{"По принадлежности  к  критическому  пути", "On the critical path"},
    TTemplate{"Минимальное время решения", "Shortest solution time"},
    TTemplate{"Минимальное количество процессоров", "Fewest processors"},
    TTemplate{"Максимальная загрузка процессоров", "Highest processor load"},
    TTemplate{" Процессор ", " Processor "},
    TTemplate{" Шина ", " Bus "},

    // Captions of the run's tables and of the reports.
    TTemplate{"Процессоры", "Processors"},
    TTemplate{"Шины", "Buses"},
    TTemplate{"Задача", "Task"},
    TTemplate{"Узел", "Node"},
    TTemplate{"Процессор", "Processor"},
    TTemplate{"Начало", "Start"},
    TTemplate{"Окончание", "End"},
    TTemplate{"Название задачи", "Task name"},
    TTemplate{"Узлов", "Nodes"},
    TTemplate{"Уровней", "Levels"},
    TTemplate{"Максимальное время", "Maximal time"},
    TTemplate{"Минимальное время", "Minimal time"},
    TTemplate{"Уровень", "Level"},
    TTemplate{"Время решения узла", "Node time"},
    TTemplate{"Предшественники (объём)", "Predecessors (volume)"},
    TTemplate{"Последователи (объём)", "Successors (volume)"},
    TTemplate{"Критический путь", "Critical path"},
    TTemplate{"Процессоров", "Processors"},
    TTemplate{"Шин", "Buses"},
    TTemplate{"Задачи", "Tasks"},
    TTemplate{"Стратегия", "Strategy"},
    TTemplate{"Общее время решения", "Total solution time"},
    TTemplate{"Коэффициенты загрузки , %", "Load factors , %"},
    TTemplate{"Средняя загруженность процессоров", "Average processor load"},
    TTemplate{"Средняя загруженность шин", "Average bus load"},
    TTemplate{"Данный набор задач может быть решен", "This task set can be solved"},
    TTemplate{"на одном процессоре за", "on one processor in"},
    TTemplate{"при \"неограниченных\" аппаратных ресурсах", "with \"unlimited\" hardware resources"},
    TTemplate{"Ускорение", "Speedup"},
    TTemplate{"Эффективность", "Efficiency"},
    TTemplate{"Набор задач", "Task set"},
    TTemplate{"Данный набор задач наиболее быстро можно решить на МВС следующей конфигурации",
              "This task set is solved fastest by the system of this configuration"},
    TTemplate{"Время решения", "Solution time"},
    TTemplate{"Требуемое время", "Required time"},
    TTemplate{"Критерий оптимальности", "Optimality criterion"},
    TTemplate{"Данный набор задач не может быть решен за указанное время",
              "This task set cannot be solved within the required time"},
    TTemplate{"Оптимальная конфигурация", "Optimal configuration"},
    TTemplate{"Стратегия назначения", "Assignment strategy"},
    TTemplate{"Средний коэффициент загрузки процессоров", "Average processor load factor"},
    TTemplate{"нет", "none"},
    TTemplate{"Не смоделированы", "Not modelled"},
    TTemplate{"процессоров", "processors"},
    TTemplate{"шин", "buses"},
    TTemplate{"№", "No."},
    TTemplate{"Загрузка процессоров , %", "Processor load , %"},
    TTemplate{"Загрузка шин , %", "Bus load , %"},
    TTemplate{"Лучшая", "Best"},
    TTemplate{"Ни одна стратегия не решает данный набор задач на этой конфигурации",
              "No strategy solves this task set on this configuration"},
    TTemplate{"Данный набор задач наиболее быстро решает стратегия",
              "This task set is solved fastest by strategy"},
    TTemplate{"Зависимость от числа процессоров", "Dependence on the number of processors"},
    TTemplate{"по числу процессоров", "one per processor"},
    TTemplate{"(не больше числа процессоров)", "(no more than the processors)"},
    TTemplate{"Предел", "Bound"},
    TTemplate{"Идеальное", "Ideal"},
    TTemplate{"Предельное ускорение", "Speedup bound"},
    TTemplate{"Рисунок : {1} ({2} x {3})\n", "Picture : {1} ({2} x {3})\n"},
    TTemplate{"{1} : узлов {2}, дуг {3}, максимальное время {4}, минимальное время {5}, зерно {6}\n",
              "{1} : nodes {2}, arcs {3}, maximal time {4}, minimal time {5}, seed {6}\n"},
    TTemplate{"{1} → {2} : узлов {3}, дуг {4}\n", "{1} → {2} : nodes {3}, arcs {4}\n"},

    // Reading task files.
    TTemplate{"Не удалось открыть файл задачи: файл не найден",
              "Could not open the task file: file not found"},
    TTemplate{"Не удалось открыть файл задачи: это не обычный файл",
              "Could not open the task file: it is not a regular file"},
    TTemplate{"Не удалось открыть файл задачи: нет доступа",
              "Could not open the task file: permission denied"},
    TTemplate{"Не удалось открыть файл задачи", "Could not open the task file"},
    TTemplate{"Файл задачи слишком велик", "The task file is too large"},
    TTemplate{"Не удалось прочитать файл задачи", "Could not read the task file"},
    TTemplate{"Файл задачи пуст", "The task file is empty"},
    TTemplate{
        "Файл задачи записан в UTF-8 с меткой порядка байтов (BOM); сохраните его как обычный текст без "
        "метки",
        "The task file is written in UTF-8 with a byte order mark (BOM); save it as plain text without "
        "the mark"},
    TTemplate{"Файл задачи записан в UTF-16; сохраните его как обычный текст (ASCII)",
              "The task file is written in UTF-16; save it as plain text (ASCII)"},
    TTemplate{"Дуга из узла {1} в узел {2} не ведёт к узлу с большим номером",
              "The arc from node {1} to node {2} does not lead to a node with a higher number"},
    TTemplate{"Количество узлов вне пределов 1..{1}", "The number of nodes is outside 1..{1}"},

    // Reading DOT files.
    TTemplate{"Файл DOT содержит нулевой байт; это не текст",
              "The DOT file contains a zero byte; it is not text"},
    TTemplate{"Graphviz не принял файл DOT: {1}", "Graphviz did not accept the DOT file: {1}"},
    TTemplate{"В файле DOT нет графа", "The DOT file holds no graph"},
    TTemplate{"В файле DOT больше одного графа", "The DOT file holds more than one graph"},
    TTemplate{"Граф DOT неориентированный (graph); задача — ориентированный граф (digraph)",
              "The DOT graph is undirected (graph); a task is a directed graph (digraph)"},
    TTemplate{"Граф DOT пуст: в нём нет узлов", "The DOT graph is empty: it has no nodes"},
    TTemplate{"В графе DOT больше {1} узлов: {2}", "The DOT graph has more than {1} nodes: {2}"},
    TTemplate{"Граф содержит цикл: {1}", "The graph contains a cycle: {1}"},
    TTemplate{"В графе несколько входов (узлов без предшественников): {1}; нужен один",
              "The graph has several entries (nodes without predecessors): {1}; it needs one"},
    TTemplate{"В графе несколько выходов (узлов без последователей): {1}; нужен один",
              "The graph has several exits (nodes without successors): {1}; it needs one"},
    TTemplate{"Две дуги {1}; оставьте одну (объёмы не складываются)",
              "Two arcs {1}; keep one (the volumes do not add up)"},
    TTemplate{"{1} (атрибут {2}) — HTML-метка, а не число",
              "{1} (attribute {2}) is an HTML label, not a number"},
    TTemplate{"{1} (атрибут {2}) не целое неотрицательное число: {3}",
              "{1} (attribute {2}) is not a whole non-negative number: {3}"},
    TTemplate{"{1} (атрибут {2}) вне пределов {3}..{4}: {5}", "{1} (attribute {2}) is outside {3}..{4}: {5}"},
    TTemplate{"{1} (атрибуты {2})", "{1} (attributes {2})"},
    TTemplate{"У узла {1} не задано время", "Node {1} has no time"},
    TTemplate{"У дуги {1} не задан объём", "Arc {1} has no volume"},
    TTemplate{"Граф не записать в DOT: {1}", "The graph cannot be written as DOT: {1}"},

    // Runs.
    TTemplate{"Количество процессоров вне пределов 1..{1}", "The number of processors is outside 1..{1}"},
    TTemplate{"Количество шин вне пределов 0..{1}", "The number of buses is outside 0..{1}"},
    TTemplate{"Количество задач вне пределов 1..{1}", "The number of tasks is outside 1..{1}"},
    TTemplate{"Неизвестная стратегия {1}", "Unknown strategy {1}"},
    TTemplate{"Приоритеты задач должны быть различными числами 1..{1}",
              "The task priorities must be distinct numbers 1..{1}"},
    TTemplate{"Время решения задачи на одном процессоре ({1}) превышает {2} тактов",
              "The task's time on one processor ({1}) exceeds {2} ticks"},
    TTemplate{"Время моделирования превышает {1} тактов", "The modelled time exceeds {1} ticks"},
    TTemplate{"Моделирование не может продолжаться: передача данных невозможна без шин",
              "The modelling cannot go on: data cannot be transferred without buses"},
    TTemplate{"Моделирование не может продолжаться: ни одно устройство не занято",
              "The modelling cannot go on: no device is busy"},

    // The generator.
    TTemplate{"В графе {1} с этими параметрами {2} узлов, больше {3}",
              "The {1} graph with these options has {2} nodes, more than {3}"},
    TTemplate{"Отношение передач к вычислениям (ccr) вне пределов 0..1000: {1}",
              "The ratio of transfers to computation (ccr) is outside 0..1000: {1}"},
    TTemplate{"Число точек FFT (points) — 2, 4 или 8, а не {1}",
              "The number of FFT points (points) is 2, 4 or 8, not {1}"},
    TTemplate{"Плотность дуг (density) вне пределов 0..1: {1}",
              "The arc density (density) is outside 0..1: {1}"},
    TTemplate{"Неизвестное семейство графов", "Unknown graph family"},
    TTemplate{
        "Время решения графа {1} на одном процессоре ({2}) больше {3} тактов: уменьшите времена узлов или "
        "объёмы дуг",
        "The time of the {1} graph on one processor ({2}) is more than {3} ticks: reduce the node times or "
        "the arc volumes"},
    TTemplate{"Число графов должно быть не меньше 1: {1}", "The number of graphs must be at least 1: {1}"},
    TTemplate{"Семейство {1} с этими параметрами даёт только {2} различных графов, а нужно {3}",
              "The family {1} with these options gives only {2} distinct graphs, but {3} are needed"},
    TTemplate{"Среди {1} графов {2} подряд от зерна {3} различных только {4}, а нужно {5}",
              "Among {1} {2} graphs in a row from seed {3} only {4} are distinct, but {5} are needed"},
    TTemplate{"{1} ({2}) вне пределов {3}..{4}: {5}", "{1} ({2}) is outside {3}..{4}: {5}"},
    TTemplate{"Наименьшее время узла", "The least node time"},
    TTemplate{"Наибольшее время узла", "The greatest node time"},
    TTemplate{"Наименьший объём дуги", "The least arc volume"},
    TTemplate{"Наибольший объём дуги", "The greatest arc volume"},
    TTemplate{"Число узлов", "The number of nodes"},
    TTemplate{"Число ветвей", "The number of branches"},
    TTemplate{"Число ступеней", "The number of stages"},
    TTemplate{"Число уровней", "The number of levels"},
    TTemplate{"Число строк", "The number of rows"},
    TTemplate{"Число столбцов", "The number of columns"},
    TTemplate{"Размер матрицы", "The matrix size"},
    TTemplate{"Ширина слоя", "The layer width"},
    TTemplate{"Длина дуги в слоях", "The arc length in layers"},
    TTemplate{"{1} не относится к семейству {2} (только к {3})",
              "{1} does not apply to the family {2} (only to {3})"},
    TTemplate{
        "--volumes и --ccr не задаются вместе: с --ccr объёмы следуют из времён узлов",
        "--volumes and --ccr are not given together: with --ccr the volumes follow from the node times"},
    TTemplate{"--ccr должно быть больше 0", "--ccr must be more than 0"},
    TTemplate{"Неизвестное семейство графов «{1}»; есть {2}", "Unknown graph family «{1}»; there are {2}"},

    // The task editor.
    TTemplate{"Узлов в графе не больше {1}: {2}-й узел не добавлен",
              "A graph has at most {1} nodes: node {2} not added"},
    TTemplate{"Такого узла нет", "There is no such node"},
    TTemplate{"Такой дуги нет", "There is no such arc"},
    TTemplate{"Дуга {1} уже есть", "The arc {1} is already there"},
    TTemplate{"Объём дуги — целое от 1 до 255", "An arc's volume is a whole number from 1 to 255"},
    TTemplate{"Дуга {1} замкнула бы цикл {2}", "The arc {1} would close the cycle {2}"},
    TTemplate{"Время узла {1} — целое от 0 до {2}: {3} не принято",
              "The time of node {1} is a whole number from 0 to {2}: {3} not accepted"},
    TTemplate{"Объём дуги {1} — целое от {2} до {3}: {4} не принят",
              "The volume of arc {1} is a whole number from {2} to {3}: {4} not accepted"},
    TTemplate{"В графе нет узлов", "The graph has no nodes"},
    TTemplate{"Входов {1} (узлы {2}): у графа должен быть один вход — узел без предшественников",
              "{1} entries (nodes {2}): a graph must have one entry, a node without predecessors"},
    TTemplate{"Выходов {1} (узлы {2}): у графа должен быть один выход — узел без последователей",
              "{1} exits (nodes {2}): a graph must have one exit, a node without successors"},
    TTemplate{"один из {1} входов", "one of {1} entries"},
    TTemplate{"один из {1} выходов", "one of {1} exits"},

    // Files and the tool.
    TTemplate{"Не удалось записать файл {1}: {2}", "Could not write the file {1}: {2}"},
    TTemplate{"Не удалось записать файл {1}", "Could not write the file {1}"},
    TTemplate{"Рисунок слишком велик для PNG: {1} × {2}. Сохраните его в SVG или PDF.",
              "The picture is too large for PNG: {1} × {2}. Save it as SVG or PDF."},
    TTemplate{"Рисунок слишком велик для SVG: {1} × {2}. Сохраните его в PDF.",
              "The picture is too large for SVG: {1} × {2}. Save it as PDF."},
    TTemplate{"Рисунок сохраняется в файл PNG, SVG или PDF: {1}",
              "A picture is saved as a PNG, SVG or PDF file: {1}"},
    TTemplate{"Нет изображения для сохранения", "There is no picture to save"},
    TTemplate{"Не удалось создать папку {1}: {2}", "Could not create the folder {1}: {2}"},
    TTemplate{"Формат файла {1} не известен: нужен .dat, .dot или .gv",
              "The format of the file {1} is unknown: it must be .dat, .dot or .gv"},
    TTemplate{"не удалось загрузить модуль рисунков ({1})", "could not load the picture module ({1})"},
    TTemplate{"модуль рисунков повреждён: {1}", "the picture module is damaged: {1}"},
    TTemplate{"не удалось записать стандартный вывод", "could not write the standard output"},

    // Parts that begin other messages.
    TTemplate{"Время узла {1}", "The time of node {1}"},
    TTemplate{"Объём дуги {1}", "The volume of arc {1}"},
    TTemplate{"Стратегия {1}", "Strategy {1}"},
};

// A template cut at its placeholders: Literals[k] comes before placeholder Slots[k], the last literal after
// the last placeholder.
struct TPattern {
    std::vector<std::string_view> Literals;
    std::vector<int> Slots;
};

TPattern PatternOf(std::string_view Template) {
    TPattern pattern;
    size_t from = 0;
    for (size_t at = Template.find('{'); at != std::string_view::npos; at = Template.find('{', at + 1)) {
        if (at + 2 >= Template.size() || Template[at + 2] != '}' || Template[at + 1] < '1' ||
            Template[at + 1] > '9')
            continue;
        pattern.Literals.push_back(Template.substr(from, at - from));
        pattern.Slots.push_back(Template[at + 1] - '0');
        from = at + 3;
        at += 2;
    }
    pattern.Literals.push_back(Template.substr(from));
    return pattern;
}

// Whether Text from At matches the pattern from literal K on; each placeholder takes at least one character,
// the fewest that let the rest match.
bool Matches(std::string_view Text, size_t At, const TPattern& Pattern, size_t K,
             std::vector<std::string_view>& Captures) {
    const std::string_view literal = Pattern.Literals[K];
    if (Text.substr(At, literal.size()) != literal)
        return false;
    At += literal.size();
    if (K == Pattern.Slots.size())
        return At == Text.size();
    const std::string_view next = Pattern.Literals[K + 1];
    const bool last = K + 1 == Pattern.Slots.size();
    if (last && next.empty()) {
        Captures[K] = Text.substr(At);
        return !Captures[K].empty();
    }
    for (size_t end = Text.find(next, At + 1); end != std::string_view::npos;
         end = Text.find(next, end + 1)) {
        Captures[K] = Text.substr(At, end - At);
        if (Matches(Text, end, Pattern, K + 1, Captures))
            return true;
    }
    return false;
}

std::optional<std::string> English(std::string_view Russian);

// The English template with its placeholders filled from the captures, each in English where it is a text
// this table knows.
std::string Filled(std::string_view Template, const TPattern& Russian,
                   const std::vector<std::string_view>& Captures) {
    const TPattern english = PatternOf(Template);
    std::string text(english.Literals[0]);
    for (size_t k = 0; k < english.Slots.size(); ++k) {
        const auto slot = std::find(Russian.Slots.begin(), Russian.Slots.end(), english.Slots[k]);
        if (slot != Russian.Slots.end()) {
            const std::string_view capture = Captures[static_cast<size_t>(slot - Russian.Slots.begin())];
            text += English(capture).value_or(std::string(capture));
        }
        text += english.Literals[k + 1];
    }
    return text;
}

// The English of a text that one template matches whole.
std::optional<std::string> TemplateEnglish(std::string_view Russian) {
    for (const TTemplate& entry : Templates) {
        const TPattern pattern = PatternOf(entry.Russian);
        std::vector<std::string_view> captures(pattern.Slots.size());
        if (Matches(Russian, 0, pattern, 0, captures))
            return Filled(entry.English, pattern, captures);
    }
    return std::nullopt;
}

std::optional<std::string> English(std::string_view Russian) {
    if (std::optional<std::string> whole = TemplateEnglish(Russian))
        return whole;
    // "reason: file name", the longest reason a template matches first. The file name may hold ": " too;
    // the reason is matched whole, so the search stays linear in them.
    for (size_t colon = Russian.rfind(": "); colon != std::string_view::npos && colon > 0;
         colon = Russian.rfind(": ", colon - 1))
        if (std::optional<std::string> head = TemplateEnglish(Russian.substr(0, colon)))
            return *head + std::string(Russian.substr(colon));
    return std::nullopt;
}

} // namespace

bool ParseLanguage(const std::string& Name, TLanguage& Out) {
    std::string name = Name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "ru" || name == "russian") {
        Out = TLanguage::Russian;
        return true;
    }
    if (name == "en" || name == "english") {
        Out = TLanguage::English;
        return true;
    }
    return false;
}

std::string Translated(const std::string& Russian, TLanguage Language) {
    if (Language == TLanguage::Russian)
        return Russian;
    return English(Russian).value_or(Russian);
}

} // namespace mvs
