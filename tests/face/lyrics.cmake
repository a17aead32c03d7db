tavarin_add_test(tst_lrcparser SOURCES tst_lrcparser.cpp LIBS face)
tavarin_add_test(tst_lrcdisplay SOURCES tst_lrcdisplay.cpp LIBS face)
