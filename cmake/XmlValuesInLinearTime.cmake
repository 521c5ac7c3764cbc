# JUCE 7.0.5's XmlDocument builds an attribute's value piece by piece on a String: the text up to a
# reference, then the reference's character, then the next run. Every append finds the end of what the
# value holds and reallocates it to the exact new size, so a value costs its length times its references:
# a stored state of a megabyte took a host's thread for seconds. The value is collected here the way the
# parser already collects text between elements, in a stream that grows geometrically, and becomes a
# String once. The parser is compiled from a copy with that edit, through a copy of the module's unit.
include(${CMAKE_CURRENT_LIST_DIR}/FrameworkCopy.cmake)

function(tarnwick_read_xml_values_in_linear_time)
    set(copy_root "${CMAKE_CURRENT_BINARY_DIR}/xml-values-in-linear-time")
    set(module juce_core)
    set(file xml/juce_XmlDocument.cpp)

    tarnwick_copy_framework_file(${module}/${file} "${copy_root}"
        "grows an attribute value with a reallocation for every piece"
        [=[void XmlDocument::readQuotedString (String& result)
{
    auto quote = readNextChar();]=]
        [=[void XmlDocument::readQuotedString (String& result)
{
    // Collected in a stream, which grows geometrically, and made a String once at the end.
    MemoryOutputStream value;
    const auto appendRun = [&value] (String::CharPointerType start, String::CharPointerType end)
    {
        value.write (start.getAddress(), (size_t) (end.getAddress() - start.getAddress()));
    };

    auto quote = readNextChar();]=]
        [=[            readEntity (result);]=]
        [=[            String entity;
            readEntity (entity);
            value << entity;]=]
        [=[                    result.appendCharPointer (start, input);
                    ++input;
                    return;]=]
        [=[                    appendRun (start, input);
                    ++input;
                    result += value.toUTF8();
                    return;]=]
        [=[                    result.appendCharPointer (start, input);
                    break;]=]
        [=[                    appendRun (start, input);
                    break;]=]
        [=[                ++input;
            }
        }
    }
}

XmlElement* XmlDocument::readNextElement]=]
        [=[                ++input;
            }
        }
    }

    result += value.toUTF8();
}

XmlElement* XmlDocument::readNextElement]=])

    tarnwick_compile_module_with_copied_file(${module} ${file} "${copy_root}")
endfunction()
