# Changes the plug-in needs in JUCE 7.0.5 itself are made on copies of the installed files, at configure
# time. Each edit replaces a passage that must occur exactly once, and the copy must differ from the
# original in those passages alone: configuring fails otherwise, so that a framework that changed is
# looked at before anything is built from it. The copies are remade whenever the installed files change.
#
#   tarnwick_copy_framework_file(<path inside the modules folder> <copy root> <why>
#                                <passage> <replacement> [<passage> <replacement>...])
#
# The copy lands at <copy root>/<path>. <why> names what the edits work around, for the error message.
function(tarnwick_copy_framework_file relative_path copy_root why)
    set(original "${JUCE_MODULES_DIR}/${relative_path}")
    set(copy "${copy_root}/${relative_path}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")

    # file(READ) drops carriage returns; the framework's files end their lines with CR LF, which the
    # copy keeps.
    file(READ "${original}" text)
    file(READ "${original}" expected_bytes HEX)
    set(line_end "\n")
    if(expected_bytes MATCHES "0d0a")
        string(ASCII 13 carriage_return)
        set(line_end "${carriage_return}\n")
    endif()

    # Passages hold semicolons: read each argument on its own, never as a list.
    math(EXPR last_argument "${ARGC} - 1")
    foreach(index RANGE 3 ${last_argument} 2)
        math(EXPR replacement_index "${index} + 1")
        set(passage "${ARGV${index}}")
        set(replacement "${ARGV${replacement_index}}")

        string(REPLACE "${passage}" "" without "${text}")
        string(LENGTH "${text}" text_length)
        string(LENGTH "${without}" without_length)
        string(LENGTH "${passage}" passage_length)
        math(EXPR occurrences "(${text_length} - ${without_length}) / ${passage_length}")
        if(NOT occurrences EQUAL 1)
            message(FATAL_ERROR "Expected this passage exactly once in ${original}, found it ${occurrences} times:\n"
                                "${passage}\nCheck whether this JUCE still ${why}, then update or remove the edit.")
        endif()
        string(REPLACE "${passage}" "${replacement}" text "${text}")

        foreach(part passage replacement)
            string(REPLACE "\n" "${line_end}" ${part} "${${part}}")
            string(HEX "${${part}}" ${part}_bytes)
        endforeach()
        string(REPLACE "${passage_bytes}" "${replacement_bytes}" expected_bytes "${expected_bytes}")
    endforeach()

    string(REPLACE "\n" "${line_end}" text "${text}")
    file(WRITE "${copy}.new" "${text}")
    file(READ "${copy}.new" copy_bytes HEX)
    if(NOT copy_bytes STREQUAL expected_bytes)
        message(FATAL_ERROR "The copy of ${original} differs from it in more than the edited passages.")
    endif()

    file(COPY_FILE "${copy}.new" "${copy}" ONLY_IF_DIFFERENT)
    file(REMOVE "${copy}.new")
endfunction()

# Makes every target that takes <library> compile <copy>, a full path, in place of the framework's <unit>,
# a path inside the modules folder. <include dir>, also inside it, lets the copy's own relative includes
# find the originals.
function(tarnwick_compile_framework_unit_from_copy library unit copy include_dir)
    get_target_property(sources ${library} INTERFACE_SOURCES)
    list(FIND sources "${JUCE_MODULES_DIR}/${unit}" position)
    if(position EQUAL -1)
        message(FATAL_ERROR "${library} no longer compiles ${unit}: update the framework copy that replaces it.")
    endif()
    list(REMOVE_AT sources ${position})
    list(INSERT sources ${position} "${copy}")
    set_property(TARGET ${library} PROPERTY INTERFACE_SOURCES "${sources}")
    target_include_directories(${library} INTERFACE "${JUCE_MODULES_DIR}/${include_dir}")
endfunction()

# Makes every target that takes <module> compile the module's unit from a copy that includes the edited
# copy of <file>, a path inside the module, already made at <copy root>/<module>/<file>. The unit is
# copied as it is: its include of the file, checked to be there once, finds the edited copy beside it
# first, and its other relative includes find the originals.
function(tarnwick_compile_module_with_copied_file module file copy_root)
    set(unit ${module}/${module}.cpp)
    set(include_line "#include \"${file}\"")
    tarnwick_copy_framework_file(${unit} "${copy_root}" "compiles ${file} in this unit"
        "${include_line}" "${include_line}")
    tarnwick_compile_framework_unit_from_copy(${module} ${unit} "${copy_root}/${unit}" ${module})
endfunction()
