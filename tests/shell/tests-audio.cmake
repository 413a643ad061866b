quorvin_add_test(NAME test_shell_audio SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioTogglesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VFXManagerTest.cpp
)
