# The project's warnings, as an interface target that each of its own targets links PRIVATE, so
# that they reach neither Qt's headers' users nor anyone who builds this tree as a part of theirs.
# Warnings become errors with CMake's own switch: -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
add_library(quorbin_warnings INTERFACE)
target_compile_options(quorbin_warnings INTERFACE -Wall -Wextra -Wpedantic)
