# Embeds files in read-only data as records: the words 1 and the length (32-bit
# little-endian), then the bytes. The assembler's .incbin copies them, so a payload of
# hundreds of megabytes costs no compile time.
#   target_embed_records(target SYMBOL file [SYMBOL file ...])
# Each SYMBOL is visible to C++ as `extern "C" const std::uint32_t SYMBOL[];`.
function(target_embed_records target)
  set(args ${ARGN})
  if(WIN32)
    set(section ".section .rdata,\"dr\"")
    set(prefix "_")  # i686 Windows decorates C names with an underscore
  else()
    set(section ".section .rodata")
    set(prefix "")
  endif()
  set(asm "${section}\n")
  set(files)
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} symbol)
    list(GET args ${j} file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND files "${file}")
    string(APPEND asm
      "  .balign 4\n  .globl ${prefix}${symbol}\n${prefix}${symbol}:\n"
      "  .long 1\n  .long ${symbol}_end - ${symbol}_start\n"
      "${symbol}_start:\n  .incbin \"${file}\"\n${symbol}_end:\n")
  endforeach()
  if(NOT WIN32)
    string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_records.S")
  file(GENERATE OUTPUT "${out}" CONTENT "${asm}")
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${files}" GENERATED TRUE)
  target_sources(${target} PRIVATE "${out}")
endfunction()
