# The release side: scripts/release with a signature, checked against this tree's own
# build of the same options; the pictures a configure takes or refuses; every mistake a
# release can be given, refused in one line; and partner variants against single releases.
add_test(NAME release.signed_and_reproducible
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/release/release_test.sh" "${CMAKE_BINARY_DIR}"
          "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}" "-DHomePageHost=${HomePageHost}"
          "-DMainProgramImage=${MainProgramImage}" "-DBannerPicture=${BannerPicture}" "-DWindowIcon=${WindowIcon}")
set_tests_properties(release.signed_and_reproducible PROPERTIES RESOURCE_LOCK desktop)
add_test(NAME release.pictures
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/pictures_test.py" "${CMAKE_SOURCE_DIR}")
add_test(NAME release.mistakes
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/mistakes_test.py" "${CMAKE_BINARY_DIR}")
add_test(NAME release.hosts
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/release/hosts_test.py")
