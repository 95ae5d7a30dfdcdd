# Embeds files in read-only data as records: the words 1 and the length (32-bit
# little-endian), then the bytes. The assembler's .incbin copies them, so a payload of
# hundreds of megabytes costs no compile time. Beside the records, a table built with
# them holds the CRC-32 of each file's bytes, so that damage to them can be told.
# The files of the symbols named after COMPRESS become compressed records instead
# (cmake/compress.py, src/install/payloads.h), made when the file is built.
#   target_embed_records(target SYMBOL file [SYMBOL file ...] [COMPRESS SYMBOL ...])
# Each SYMBOL is visible to C++ as `extern "C" const std::uint32_t SYMBOL[];`, the end of
# its record as `extern "C" const unsigned char SYMBOLEnd[];`, and its checksum as
# `extern "C" const std::uint32_t SYMBOLChecksum;`.

# A path as a string of the assembler's.
function(assembler_string out path)
  string(REPLACE "\\" "\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

function(target_embed_records target)
  cmake_parse_arguments(PARSE_ARGV 1 embed "" "" COMPRESS)
  set(args ${embed_UNPARSED_ARGUMENTS})
  if(WIN32)
    set(section ".section .rdata,\"dr\"")
    set(prefix "_")  # i686 Windows decorates C names with an underscore
  else()
    set(section ".section .rodata")
    set(prefix "")
  endif()
  set(asm "${section}\n")
  set(files)
  set(included)
  set(records)
  set(pairs)
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} symbol)
    list(GET args ${j} file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND files "${file}")
    list(APPEND pairs ${symbol} "${file}")
    if(symbol IN_LIST embed_COMPRESS)
      # Depends on the file alone: a build that changes only the settings compresses nothing.
      set(record "${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol}.record")
      add_custom_command(OUTPUT "${record}"
        COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/compress.py" "${file}" "${record}"
        DEPENDS "${file}" "${CMAKE_SOURCE_DIR}/cmake/compress.py"
        COMMENT "Compressing ${symbol} for ${target}" VERBATIM)
      list(APPEND included "${record}")
      list(APPEND records "${record}")
      assembler_string(quoted "${record}")
      string(APPEND asm
        "  .balign 4\n  .globl ${prefix}${symbol}\n${prefix}${symbol}:\n  .incbin \"${quoted}\"\n")
    else()
      list(APPEND included "${file}")
      assembler_string(quoted "${file}")
      string(APPEND asm
        "  .balign 4\n  .globl ${prefix}${symbol}\n${prefix}${symbol}:\n"
        "  .long 1\n  .long ${symbol}_end - ${symbol}_start\n"
        "${symbol}_start:\n  .incbin \"${quoted}\"\n${symbol}_end:\n")
    endif()
    string(APPEND asm "  .globl ${prefix}${symbol}End\n${prefix}${symbol}End:\n")
  endforeach()
  if(NOT WIN32)
    string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_records.S")
  file(GENERATE OUTPUT "${out}" CONTENT "${asm}")
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${included}" GENERATED TRUE)

  # Taken when the files are built, not when the build is configured: the main program
  # may itself be a product of this build.
  if(WIN32)
    set(flavour windows)
  else()
    set(flavour elf)
  endif()
  set(sums "${CMAKE_CURRENT_BINARY_DIR}/${target}_checksums.S")
  add_custom_command(OUTPUT "${sums}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/checksums.py" "${sums}" ${flavour} ${pairs}
    DEPENDS ${files} "${CMAKE_SOURCE_DIR}/cmake/checksums.py"
    COMMENT "Taking the CRC-32 of the embedded files for ${target}" VERBATIM)
  target_sources(${target} PRIVATE "${out}" "${sums}" ${records})
  # For a build step that assembles them again for other files (cmake/variants.py).
  set_target_properties(${target} PROPERTIES EMBED_SOURCES "${out};${sums}")
endfunction()
