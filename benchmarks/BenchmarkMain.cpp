#include "RatioReporter.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // The processor opens its per-user settings file: keep it away from the real home.
    char home[] = "/tmp/tarnwick-benchmarks-XXXXXX";
    if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0)
        return 1;

    int result = 0;

    {
        // The parameter tree needs the framework and its message manager.
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
        {
            result = 1;
        }
        else
        {
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks (&reporter);
        }

        benchmark::Shutdown();
    }

    juce::File (home).deleteRecursively();
    return result;
}
