# JUCE 7.0.5's VST3 wrapper copies each input bus's channel mapping, a std::vector, on every process
# call (setUpInputChannels in juce_VST3Common.h): an allocation on the audio thread in every block.
# Later JUCE versions take the mapping by reference. The wrapper includes the header with angle
# brackets, so a copy with that one line changed, put first on the wrapper's include path, replaces it
# for the plug-in alone.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_take_vst3_channel_mapping_by_reference target)
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/vst3-common-by-reference")
    tarnwick_copy_framework_file(juce_audio_processors/format_types/juce_VST3Common.h "${include_dir}"
        "copies the channel mapping in setUpInputChannels"
        "const auto mapping = map[busIndex];" "const auto& mapping = map[busIndex];")
    target_include_directories(${target} BEFORE PRIVATE "${include_dir}")
endfunction()
