quorvin_add_test(NAME test_frontend_audio SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudioBackEndTest.cpp
  LIBS quorvin_frontend)
