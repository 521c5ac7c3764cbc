# JUCE 7.0.5's AudioProcessorValueTreeState starts its 10 Hz timer before it adds the parameters and
# connects them to the tree. A host that creates the plug-in on a thread other than the framework's
# message thread (a Linux host before it opens a view, a host loading projects in the background) lets a
# slow construction meet the first tick: it walks the parameter table while the constructor still adds
# to it, and marks values as written that never reached the tree, so that a fresh instance's save lacks
# them. The timer starts here once the tree is connected: the parameter tree is compiled from a copy with
# that edit, through a copy of the module's unit beside it.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_start_the_parameter_tree_timer_once_connected)
    set(copy_root "${CMAKE_CURRENT_BINARY_DIR}/parameter-tree-timer")
    set(module juce_audio_processors)
    set(file utilities/juce_AudioProcessorValueTreeState.cpp)

    tarnwick_copy_framework_file(${module}/${file} "${copy_root}"
        "starts the parameter tree's timer before the parameters are connected to the tree"
        [=[    : AudioProcessorValueTreeState (processorToConnectTo, undoManagerToUse)
{
    struct PushBackVisitor]=]
        [=[    : processor (processorToConnectTo), undoManager (undoManagerToUse)
{
    state.addListener (this);

    struct PushBackVisitor]=]
        [=[    state = ValueTree (valueTreeType);
}]=]
        [=[    state = ValueTree (valueTreeType);
    startTimerHz (10);
}]=])

    tarnwick_compile_module_with_copied_file(${module} ${file} "${copy_root}")
endfunction()
