// A message of the model: an id with its arguments, worded in a language from that language's table.
#pragma once

#include "Language.h"

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mvs {

// The texts of the tables. {1}..{9} in a text stand for the message's arguments.
enum class TMessageId : uint16_t {
    // Nothing to say (a run without a gap, an edit that was done), and a text that is not the model's.
    None,
    Verbatim,
    // The program, its units, strategies and criteria.
    ProgramTitle,
    TimeUnit,
    DiagramTimeUnit,
    PercentUnit,
    StrategyMinTime,
    StrategyMaxTime,
    StrategyMostSuccessors,
    StrategyCriticalPath,
    StrategyNumbered,
    CriterionMinTime,
    CriterionMinCPUs,
    CriterionMaxLoad,
    // Captions of the run's tables and of the reports.
    ProcessorsCaption,
    BusesCaption,
    TaskCaption,
    NodeCaption,
    ProcessorCaption,
    StartCaption,
    EndCaption,
    TaskNameCaption,
    NodeCountCaption,
    LevelCountCaption,
    MaxTimeCaption,
    MinTimeCaption,
    LevelCaption,
    NodeTimeCaption,
    PredecessorsCaption,
    SuccessorsCaption,
    CriticalPathCaption,
    ProcessorCountCaption,
    BusCountCaption,
    TasksCaption,
    StrategyCaption,
    TotalTimeCaption,
    LoadFactorsCaption,
    AverageCPULoadCaption,
    AverageBusLoadCaption,
    CanBeSolvedCaption,
    OnOneProcessorCaption,
    UnlimitedCaption,
    SpeedupCaption,
    EfficiencyCaption,
    TaskSetCaption,
    FastestConfigurationCaption,
    NoConfigurationWithinClock,
    SolutionTimeCaption,
    RequiredTimeCaption,
    CriterionCaption,
    CannotBeSolvedCaption,
    OptimalConfigurationCaption,
    AssignmentStrategyCaption,
    AverageCPULoadFactorCaption,
    GapCell,
    NotModelledCaption,
    ProcessorsWord,
    BusesWord,
    NumberCaption,
    CPULoadCaption,
    BusLoadCaption,
    BestCaption,
    NoStrategySolvesCaption,
    FastestStrategyCaption,
    DependenceCaption,
    OnePerProcessorCaption,
    NoMoreThanProcessorsCaption,
    BoundCaption,
    IdealCaption,
    SpeedupBoundCaption,
    PictureSaved,
    GeneratedGraph,
    ConvertedGraph,
    // Reading task files.
    TaskFileNotFound,
    TaskFileNotRegular,
    TaskFileNoAccess,
    TaskFileNotOpened,
    TaskFileTooLarge,
    TaskFileNotRead,
    TaskFileEmpty,
    TaskFileBom,
    TaskFileUtf16,
    ArcNotForward,
    NodeCountOutside,
    // What the lenient reading of a task file changed of what a line seems to say.
    RemarkAt,
    RemarkLeadingBlank,
    RemarkExtraBlank,
    RemarkNotANumber,
    RemarkVolumeOutside,
    RemarkTimeOutside,
    RemarkShortRow,
    RemarkShortTimes,
    RemarkEmptyLine,
    RemarkRowGoesOn,
    RemarkRowsMissing,
    RemarkTimesMissing,
    RemarksWarning,
    // Reading DOT files.
    DotZeroByte,
    DotNotAccepted,
    DotNoGraph,
    DotManyGraphs,
    DotUndirected,
    DotEmpty,
    DotTooManyNodes,
    GraphCycle,
    DotManyEntries,
    DotManyExits,
    DotTwoArcs,
    DotHtmlLabel,
    DotNotWhole,
    DotOutside,
    DotMissing,
    NodeTimeOf,
    ArcVolumeOf,
    NodeHasNoTime,
    ArcHasNoVolume,
    DotNotWritten,
    DotTooComplex,
    DotCountNodeMentions,
    DotCountEdges,
    DotCountSubgraphs,
    DotCountAttributes,
    DotCountAttributeNames,
    DotCountDepth,
    DotCountMegabytes,
    DotOpenString,
    // Runs.
    CPUCountOutside,
    BusCountOutside,
    TaskCountOutside,
    UnknownStrategy,
    PrioritiesNotDistinct,
    OneProcessorTimeTooLong,
    ModelledTimeTooLong,
    NoBusesForTransfer,
    NoDeviceBusy,
    ChoiceUnknownNode,
    ChoiceNotACandidate,
    // The generator.
    GeneratedTooManyNodes,
    CcrOutside,
    FftPoints,
    DensityOutside,
    UnknownFamily,
    GeneratedTimeTooLong,
    GraphCountTooSmall,
    FamilyTooSmall,
    TooFewDistinct,
    OptionOutside,
    OptionLeastNodeTime,
    OptionGreatestNodeTime,
    OptionLeastArcVolume,
    OptionGreatestArcVolume,
    OptionNodes,
    OptionBranches,
    OptionStages,
    OptionLevels,
    OptionRows,
    OptionColumns,
    OptionMatrixSize,
    OptionLayerWidth,
    OptionArcLength,
    OptionNotForFamily,
    VolumesWithCcr,
    CcrNotPositive,
    UnknownFamilyName,
    OptionRangeReversed,
    // The task editor.
    EditorTooManyNodes,
    NoSuchNode,
    NoSuchArc,
    ArcExists,
    ArcVolumeWhole,
    ArcClosesCycle,
    NodeTimeRefused,
    ArcVolumeRefused,
    GraphHasNoNodes,
    EditorEntries,
    EditorExits,
    OneOfEntries,
    OneOfExits,
    // Files and the tool.
    FileNotWrittenBecause,
    FileNotWritten,
    PictureTooLargeForPng,
    PictureTooLargeForSvg,
    PictureFormats,
    NoPicture,
    FolderNotCreated,
    UnknownFileFormat,
    PictureModuleNotLoaded,
    PictureModuleDamaged,
    StandardOutputNotWritten,
    FileIsLink,
    FolderIsDanglingLink,
    WrittenBeforeFailure,
    AnswerNotRead,
    AnswerAt,
    AnswerEmpty,
    AnswerHeader,
    AnswerCellCount,
    AnswerNoTask,
    AnswerNotNumber,
    AnswerUnknownTask,
    AnswerUnknownNode,
    AnswerNodeTwice,
    GradeScore,
    GradeAllRight,
    GradeMistakes,
    GradeCell,
    GradeCellAtLine,
    GradeGiven,
    GradeBlank,
    GradeNoRow,
    GradeColumnProcessor,
    GradeColumnStart,
    GradeColumnEnd,
    GradeFirstWrong,
    // Grading a schedule.
    ScheduleHeader,
    ScheduleNoProcessor,
    ScheduleTwoProcessors,
    ScheduleTwiceOnProcessor,
    ScheduleNodeMissing,
    ScheduleStallOwn,
    ScheduleStallOther,
    ScheduleFeasible,
    ScheduleInfeasible,
    ScheduleStrategies,
    ScheduleStrategyTime,
    ScheduleStrategyDifference,
    ScheduleStrategyOverClock,
    ScheduleBounds,
    ScheduleNotRead,
    // The decision log: names of devices, nodes and arcs.
    LogProcessor,
    LogBus,
    LogNode,
    LogNodeFirst,
    LogArc,
    LogList,
    LogTicks,
    LogWrite,
    LogRead,
    LogWriteFirst,
    LogReadFirst,
    // The decision log: how a processor took a node.
    LogSuccessors,
    LogOnCriticalPath,
    LogNotOnCriticalPath,
    LogTime,
    LogChoseShorter,
    LogChoseLonger,
    LogChoseMoreSuccessors,
    LogChoseCritical,
    LogStrategyDid,
    LogOrderByTasks,
    LogOrderByNodes,
    LogOnlyReady,
    LogTookLastOfEqual,
    LogTookLastNoneCritical,
    LogCandidate,
    LogCandidateOfTask,
    LogWithPriority,
    LogTookOne,
    LogTookOfMany,
<<<<<<< HEAD
    LogChosenByHand,
=======
    // The web page.
    WebDotNotRead,
>>>>>>> web
    // The decision log: events.
    LogStarted,
    LogFinished,
    LogReadyEntry,
    LogReadyPredecessors,
    LogComplete,
    LogCompleteTransfers,
    LogWaitsInput,
    LogQueued,
    LogBusPasses,
    LogBusWrites,
    LogBusReads,
    LogTransferOf,
    LogWaitsArcBus,
    LogWaitsPort,
    LogWaitsAllBuses,
    LogBusFreePassed,
    LogBusFreeWritten,
    LogBusFreeRead,
    LogTick,
    LogPreliminaryPass,
    LogMainPass,
    LogKindTick,
    LogKindTake,
    LogKindStart,
    LogKindEnd,
    LogKindReady,
    LogKindComplete,
    LogKindTransferQueued,
    LogKindTransferStarted,
    LogKindTransferWaits,
    LogKindTransferEnded,
    // The decision log: a tick's state, a node's details, the table's columns.
    LogRunsUntil,
    LogWaitsInputOf,
    LogProcessorFree,
    LogBusFree,
    LogBusWriting,
    LogBusReading,
    LogReadyNodes,
    LogWaitingNodes,
    LogNoNodes,
    LogDetailTask,
    LogDetailNode,
    LogDetailProcessor,
    LogDetailStart,
    LogDetailEnd,
    LogNoInputs,
    LogInput,
    LogColumnTick,
    LogColumnEvent,
    LogColumnProcessor,
    LogColumnBus,
    LogColumnTask,
    LogColumnNode,
    LogColumnOtherNode,
    LogColumnDescription,
};

// The number of ids; each table has a text for every one.
inline constexpr int MessageIdCount = static_cast<int>(TMessageId::LogColumnDescription) + 1;

struct TMessage;

// What a message is made with: a plain value, shown as it is in every language (a number, a file name, a
// node name), or a message of its own, worded in the same language (an attribute's name, a strategy name).
struct TArgument {
    TArgument(std::string Value) : Plain(std::move(Value)) {}
    TArgument(const char* Value) : Plain(Value) {}
    template <std::integral T> TArgument(T Number) : Plain(std::to_string(Number)) {}
    TArgument(TMessage Inner);

    std::string Plain;
    std::shared_ptr<const TMessage> Message;

    bool operator==(const TArgument& Other) const;
};

struct TMessage {
    TMessage() = default;
    TMessage(TMessageId Id, std::vector<TArgument> Arguments = {})
        : Id(Id), Arguments(std::move(Arguments)) {}

    TMessageId Id = TMessageId::None;
    std::vector<TArgument> Arguments;

    bool Empty() const { return Id == TMessageId::None; }
    bool operator==(const TMessage&) const = default;
};

// The message in Language: its id's text with each placeholder replaced by its argument.
std::string Text(const TMessage& Message, TLanguage Language = TLanguage::Russian);
std::string Text(TMessageId Id, TLanguage Language = TLanguage::Russian);

// A message printed is its Russian, as an error's what() is.
std::ostream& operator<<(std::ostream& Out, const TMessage& Message);

// Messages joined by ", ", as lists of nodes and candidates are.
TMessage ListMessage(const std::vector<TMessage>& Items);

} // namespace mvs
