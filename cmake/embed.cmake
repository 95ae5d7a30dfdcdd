# Embeds files in read-only data as records, each with the CRC-32 of its bytes beside it,
# so that damage to them can be told: cmake/records.py writes their assembly source, in
# the stored form or, for the symbols named after COMPRESS, the compressed one.
#   target_embed_records(target SYMBOL file [SYMBOL file ...] [COMPRESS SYMBOL ...])
# Written when the files are built, not when the build is configured: the main program
# may itself be a product of this build.
function(target_embed_records target)
  cmake_parse_arguments(PARSE_ARGV 1 embed "" "" COMPRESS)
  set(records "${CMAKE_SOURCE_DIR}/cmake/records.py")
  set(args ${embed_UNPARSED_ARGUMENTS})
  set(rows)
  set(symbols)
  set(files)
  set(included)
  set(compressed)
  list(LENGTH args count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} symbol)
    list(GET args ${j} file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND symbols ${symbol})
    list(APPEND files "${file}")
    if(symbol IN_LIST embed_COMPRESS)
      # Depends on the file alone: a build that changes only the settings compresses nothing.
      set(record "${CMAKE_CURRENT_BINARY_DIR}/${target}_${symbol}.record")
      add_custom_command(OUTPUT "${record}"
        COMMAND Python3::Interpreter "${records}" compressed "${file}" "${record}"
        DEPENDS "${file}" "${records}" "${CMAKE_SOURCE_DIR}/cmake/compress.py"
        COMMENT "Compressing ${symbol} for ${target}" VERBATIM)
      list(APPEND rows ${symbol} compressed "${file}" "${record}")
      list(APPEND included "${record}")
      list(APPEND compressed "${record}")
    else()
      list(APPEND rows ${symbol} stored "${file}")
      list(APPEND included "${file}")
    endif()
  endforeach()
  if(WIN32)
    set(platform windows)
  else()
    set(platform elf)
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_records.S")
  add_custom_command(OUTPUT "${out}"
    COMMAND Python3::Interpreter "${records}" assembly "${out}" ${platform} ${rows}
    DEPENDS ${files} "${records}"
    COMMENT "Writing the records of ${target} with their CRC-32" VERBATIM)
  set_source_files_properties("${out}" PROPERTIES OBJECT_DEPENDS "${included}")
  target_sources(${target} PRIVATE "${out}" ${compressed})
  # For a build step that writes them again for other files (cmake/variants.py).
  set_target_properties(${target} PROPERTIES EMBED_SOURCE "${out}" EMBED_SYMBOLS "${symbols}")
endfunction()
