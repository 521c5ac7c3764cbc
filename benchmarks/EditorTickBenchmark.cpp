// The paint cost of one editor tick: the tick itself, then the painting of every area it asked to repaint,
// as a window paints it (into an image of the window's size, clipped to those areas), at the three widths,
// with the needles at rest and moving.
#include "RepaintRecorder.h"
#include "editor/TarnwickEditor.h"
#include "engine/TarnwickProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
void paintArea (TarnwickEditor& editor, juce::Image& window, const juce::RectangleList<int>& area)
{
    juce::Graphics g (window);
    g.reduceClipRegion (area);
    editor.paintEntireComponent (g, true);
}

void editorTick (benchmark::State& state, bool moving)
{
    const auto width = (int) state.range (0);
    TarnwickProcessor processor;
    processor.editorWidth = width;
    TarnwickEditor editor (processor);
    editor.stopTimer();

    auto& recorder = editortest::RepaintRecorder::attachTo (editor);
    juce::Image window (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    // The window as it stands once the needles have come to rest in silence.
    for (int i = 0; i < 400; ++i)
        editor.timerCallback();

    paintArea (editor, window, editor.getLocalBounds());
    recorder.clear();

    int tick = 0;

    for (auto _ : state)
    {
        // A level that wanders between about -16 and -7 dB keeps both needles on the move.
        if (moving)
        {
            processor.meterLevelA = 0.3f + 0.14f * std::sin ((float) tick * 0.7f);
            processor.meterLevelB = 0.3f + 0.14f * std::cos ((float) tick * 0.5f);
            ++tick;
        }

        editor.timerCallback();

        if (! recorder.area().isEmpty())
            paintArea (editor, window, recorder.area());

        recorder.clear();
    }
}

void widths (benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg (1000)->Arg (1500)->Arg (2000)->Unit (benchmark::kMicrosecond);
}
} // namespace

BENCHMARK_CAPTURE (editorTick, atRest, false)->Apply (widths);
BENCHMARK_CAPTURE (editorTick, moving, true)->Apply (widths);
