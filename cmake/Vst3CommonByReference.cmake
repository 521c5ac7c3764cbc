# JUCE 7.0.5's VST3 wrapper copies each input bus's channel mapping, a std::vector, on every process
# call (setUpInputChannels in juce_VST3Common.h): an allocation on the audio thread in every block.
# Later JUCE versions take the mapping by reference. The wrapper includes the header with angle
# brackets, so a copy of the installed file with that one line changed, put first on the wrapper's
# include path, replaces it for the plug-in alone. The copy is remade whenever the installed file
# changes, and configuring fails once the line is no longer there exactly once.
function(tarnwick_take_vst3_channel_mapping_by_reference target)
    set(header juce_audio_processors/format_types/juce_VST3Common.h)
    set(original "${JUCE_MODULES_DIR}/${header}")
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/vst3-common-by-reference")
    set(copy "${include_dir}/${header}")
    set(by_value "const auto mapping = map[busIndex];")
    set(by_reference "const auto& mapping = map[busIndex];")

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")
    file(READ "${original}" text)
    string(REPLACE "${by_value}" "${by_reference}" patched "${text}")

    # Each replacement adds one character.
    string(LENGTH "${text}" length)
    string(LENGTH "${patched}" patched_length)
    math(EXPR replacements "${patched_length} - ${length}")
    if(NOT replacements EQUAL 1)
        message(FATAL_ERROR "Expected the line '${by_value}' exactly once in ${original}, found it "
                            "${replacements} times: check whether this JUCE still copies the channel "
                            "mapping in setUpInputChannels, then update or remove ${CMAKE_CURRENT_FUNCTION_LIST_FILE}.")
    endif()

    # file(READ) drops carriage returns; the framework's files end their lines with CR LF.
    file(READ "${original}" original_bytes HEX)
    if(original_bytes MATCHES "0d0a")
        string(ASCII 13 carriage_return)
        string(REPLACE "\n" "${carriage_return}\n" patched "${patched}")
    endif()

    file(WRITE "${copy}.new" "${patched}")
    string(HEX "${by_value}" by_value_bytes)
    string(HEX "${by_reference}" by_reference_bytes)
    string(REPLACE "${by_value_bytes}" "${by_reference_bytes}" expected_bytes "${original_bytes}")
    file(READ "${copy}.new" copy_bytes HEX)
    if(NOT copy_bytes STREQUAL expected_bytes)
        message(FATAL_ERROR "The copy of ${original} differs from it in more than the one line.")
    endif()

    file(COPY_FILE "${copy}.new" "${copy}" ONLY_IF_DIFFERENT)
    file(REMOVE "${copy}.new")

    target_include_directories(${target} BEFORE PRIVATE "${include_dir}")
endfunction()
