# The one set of warnings every target of the project is built with: each
# links meru_warnings. MERU_WERROR (scripts/test) makes them errors.
option(MERU_WERROR "Treat compiler warnings as errors" OFF)
add_library(meru_warnings INTERFACE)
target_compile_options(meru_warnings INTERFACE -Wall -Wextra $<$<BOOL:${MERU_WERROR}>:-Werror>)
