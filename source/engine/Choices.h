#pragma once

// Named indexes of the choice parameters, in the order of their choice lists, shared by the processor and
// the editor. A parameter's raw value is its index as a float.

// "mode"
enum class Mode
{
    link,
    dual,
    midSide
};

// "meter_src"
enum class MeterSource
{
    input,
    output,
    midSide
};

// "oversampling"
enum class Oversampling
{
    off,
    twice,
    fourTimes,
    eightTimes
};

// "*_b1_slope" and "*_b6_slope", per octave
enum class Slope
{
    dB6,
    dB12,
    dB18,
    dB24
};

// "*_b2_type" and "*_b5_type"
enum class BandShape
{
    shelf,
    bell
};

// The six bands of a channel; band number n (as in the parameter IDs) is BandType n - 1.
enum class BandType
{
    lowCut,
    lowBand,
    lowMid,
    highMid,
    highBand,
    highCut
};

constexpr int numBands = 6;

template <typename Choice>
constexpr int indexOf (Choice choice) noexcept
{
    return static_cast<int> (choice);
}

// Any index converts: one outside the list names no choice and matches none of the names above.
template <typename Choice>
constexpr Choice choiceAt (int index) noexcept
{
    return static_cast<Choice> (index);
}
