# The release side: scripts/release with a signature, checked against this tree's own
# build of the same options; the pictures a configure takes or refuses; every mistake a
# release can be given, refused in one line; partner variants against single releases;
# and an untracked source file, never built and named by the record.
# The second release compresses the main program whatever this tree does, and must equal
# the tree's installer_compressed.exe.
function(add_release_test name compress tree_installer)
  add_test(NAME release.${name}
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/release/release_test.sh" "${CMAKE_BINARY_DIR}"
            "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DHomePageHost=${HomePageHost}"
            "-DMainProgramImage=${MainProgramImage}" "-DBannerPicture=${BannerPicture}" "-DWindowIcon=${WindowIcon}"
            "-DCompressPayloads=${compress}")
  set_tests_properties(release.${name} PROPERTIES RESOURCE_LOCK desktop ENVIRONMENT TREE_INSTALLER=${tree_installer})
endfunction()
add_release_test(signed_and_reproducible "${CompressPayloads}" installer.exe)
add_release_test(compressed_signed_and_reproducible ON installer_compressed.exe)
add_test(NAME release.pictures
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/pictures_test.py" "${CMAKE_SOURCE_DIR}")
add_test(NAME release.mistakes
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/mistakes_test.py" "${CMAKE_BINARY_DIR}")
add_test(NAME release.hosts
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/hosts_test.py" "${CMAKE_BINARY_DIR}")
# An untracked source file beside the product's is never built, and the record says so.
add_test(NAME release.untracked_source
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/release/untracked_test.sh" "${CMAKE_BINARY_DIR}"
          "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DHomePageHost=${HomePageHost}"
          "-DMainProgramImage=${MainProgramImage}" "-DBannerPicture=${BannerPicture}" "-DWindowIcon=${WindowIcon}"
          "-DCompressPayloads=${CompressPayloads}")
