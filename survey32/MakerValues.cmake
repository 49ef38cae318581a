# Turns maker.conf into maker_values.h at configure time (re-run whenever the file changes).
# Each key becomes a constant; a key given several times becomes a list; the counts are checked
# so a catalogue edit cannot silently drop a check box.
function(survey32_generate_maker_values conf out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${conf})
  file(STRINGS ${conf} lines ENCODING UTF-8)
  set(keys "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#" OR NOT line MATCHES "=")
      continue()
    endif()
    string(REGEX MATCH "^[ \t]*([A-Za-z]+)[ \t]*=[ \t]*(.*)$" _ "${line}")
    set(key ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    list(APPEND values_${key} "\"${value}\"")
    list(APPEND keys ${key})
  endforeach()
  list(REMOVE_DUPLICATES keys)
  set(expected TradingName 1 Address 4 FaxNumber 1 SalesEmail 1 MusicCategory 9 QuillmarkTitle 14)
  set(body "")
  while(expected)
    list(POP_FRONT expected key count)
    list(LENGTH values_${key} n)
    if(NOT n EQUAL count)
      message(FATAL_ERROR "${conf}: ${key} needs ${count} value(s), has ${n}")
    endif()
    if(count EQUAL 1)
      string(APPEND body "inline constexpr const char* k${key} = ${values_${key}};\n")
    else()
      list(JOIN values_${key} ",\n    " joined)
      string(APPEND body
        "inline constexpr std::initializer_list<const char*> k${key} = {\n    ${joined}};\n")
    endif()
  endwhile()
  file(CONFIGURE OUTPUT ${out} CONTENT
"#pragma once
// Generated from maker.conf; edit that file instead.
#include <initializer_list>

namespace survey32::maker::values {
@body@}
" @ONLY)
endfunction()
