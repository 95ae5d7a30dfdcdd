# Read by ctest after the discovered host tests. This test asks the heap for more bytes
# than it can supply, on purpose: AddressSanitizer would report the request as a fault
# instead of answering null, as the heap does and as the test expects.
set_tests_properties(Texts.AnAllocationTheHeapCannotSupplyEndsTheProgramNamingTheBytes
  PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::allocator_may_return_null=1")
