set(face_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/facetesting.cpp ${CMAKE_CURRENT_SOURCE_DIR}/facetesting.h)
tavarin_add_test(tst_face SOURCES tst_face.cpp ${face_test_sources} LIBS face xmmsremote)
tavarin_add_test(tst_facerefresh SOURCES tst_facerefresh.cpp ${face_test_sources} LIBS face xmmsremote)
