# Warnings are errors everywhere in our own code. GCC 12's maybe-uninitialized analysis reports
# false positives on std::optional at -O2 and above, so that one stays a warning.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-error=maybe-uninitialized)
  # A test's fixture lives in its file's anonymous namespace. Compiled in a batch, every file
  # but the first counts as a header to GCC, which then warns that the tests deriving from
  # the fixture use a type of no linkage.
  add_compile_options(-Wno-subobject-linkage)
endif()
