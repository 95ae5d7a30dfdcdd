# The release side: scripts/release with a signature, checked against this tree's own
# build of the same options; and the pictures a configure takes or refuses.
add_test(NAME release.signed_and_reproducible
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/release/release_test.sh" "${CMAKE_BINARY_DIR}"
          "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DHomePageHost=${HomePageHost}"
          "-DMainProgramImage=${MainProgramImage}" "-DBannerPicture=${BannerPicture}" "-DWindowIcon=${WindowIcon}"
          "-DCompressPayloads=${CompressPayloads}")
set_tests_properties(release.signed_and_reproducible PROPERTIES RESOURCE_LOCK desktop)
# The same with the main program compressed: equal to the tree's installer_compressed.exe.
add_test(NAME release.compressed_signed_and_reproducible
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/release/release_test.sh" "${CMAKE_BINARY_DIR}"
          "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DHomePageHost=${HomePageHost}"
          "-DMainProgramImage=${MainProgramImage}" "-DBannerPicture=${BannerPicture}" "-DWindowIcon=${WindowIcon}"
          -DCompressPayloads=ON)
set_tests_properties(release.compressed_signed_and_reproducible PROPERTIES RESOURCE_LOCK desktop
  ENVIRONMENT TREE_INSTALLER=installer_compressed.exe)
add_test(NAME release.pictures
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/pictures_test.py" "${CMAKE_SOURCE_DIR}")
