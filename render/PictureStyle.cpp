// The print look's shared parts: the run's title, the task greys, the model's words as Qt text.
#include "PictureStyle.h"

#include "Texts.h"

#include <array>

namespace mvs {

namespace {

// Far enough apart to tell neighbouring boxes on a grey printout, none so dark that black numbers sink.
constexpr std::array<int, MaxTasks> TaskGreys = {200, 150, 235, 175, 215, 135, 190, 245};

} // namespace

QString PictureText(const TMessage& Message, TLanguage Language) {
    return QString::fromStdString(Text(Message, Language));
}

QString RunTitle(const TDecisionSystem& System, TLanguage Language) {
    std::string names;
    for (int t = 1; t <= System.TaskCount(); ++t)
        names += (t > 1 ? ", " : "") + System.TaskName(t);
    return PictureText(
        TMessage(TMessageId::PictureRunTitle,
                 {names, int(System.CPUCount()), int(System.BusCount()), StrategyName(System.Strategy())}),
        Language);
}

QColor PrintTaskGrey(int k) {
    const int grey = k >= 1 && k <= MaxTasks ? TaskGreys[size_t(k - 1)] : 255;
    return {grey, grey, grey};
}

} // namespace mvs
