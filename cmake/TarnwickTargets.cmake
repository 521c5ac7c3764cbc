# Gives a program the plug-in's shared code (the Tarnwick target) with its exact JUCE configuration.
# Tarnwick links the JUCE modules privately, so their include directories and JUCE's own definitions
# (module availability, JucePlugin_*) do not reach what links it: copy them, as JUCE does for the
# plug-in's format wrappers. Linking JUCE's modules publicly instead would clash with those wrappers.
function(tarnwick_use_shared_code target)
    target_link_libraries(${target} PRIVATE Tarnwick)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tarnwick,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tarnwick,COMPILE_DEFINITIONS>)
endfunction()
