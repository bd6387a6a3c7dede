// The time diagram's rows as every drawing of it lays them out: the screen's, the print's and the legend's.
#pragma once

namespace mvs::diagram {

// Relative to a row's Top.
inline constexpr int AxisOffset = 15;
inline constexpr int LongTickLength = 10;
inline constexpr int ShortTickLength = 5;
inline constexpr int LabelOffset = 25;
inline constexpr int TicksPerGroup = 5;
inline constexpr int BoxTop = -5;
inline constexpr int BoxBottom = 13;
inline constexpr int BoxHeight = BoxBottom - BoxTop;
inline constexpr int CaptionX = 10;
// Cell heights of the diagram's texts.
inline constexpr int CaptionHeight = 10;
inline constexpr int LabelHeight = 8;
inline constexpr int NumberHeight = 10;

} // namespace mvs::diagram
