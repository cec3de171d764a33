# MERU_SANITIZE builds everything with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, for the second test run of scripts/test. Any
# report ends the program with an error, so ctest sees the test fail.
option(MERU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MERU_SANITIZE)
  # -O1 keeps the stacks readable and the build and the run quick; line
  # tables (-g1) are all a report's stack needs, at less than half the
  # build's time and disk of full debugging information.
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
