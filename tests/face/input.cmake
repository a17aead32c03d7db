# The face's touch and key input and the saved-playlist choice, against the
# real engine.
foreach(suite tst_faceinput tst_faceinputkeys tst_facehandover)
    tavarin_add_test(${suite} SOURCES ${suite}.cpp tst_faceinputsupport.h LIBS face xmmsremote)
    if(TARGET xmms)
        add_dependencies(${suite} xmms)
    endif()
endforeach()
