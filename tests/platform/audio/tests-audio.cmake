quorvin_add_test(NAME test_audio SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioClipTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioVoicesTest.cpp
)
