tavarin_add_test(tst_lrcparser SOURCES tst_lrcparser.cpp LIBS face)
tavarin_add_test(tst_lrcdisplay SOURCES tst_lrcdisplay.cpp LIBS face)

# The fuzz target builds with clang only; its folder is reached from here.
add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
