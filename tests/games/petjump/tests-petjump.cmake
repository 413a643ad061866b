quorvin_add_test(NAME test_games_petjump SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpBarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpEndPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpFrameRateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpHudTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpLevelDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpPlayLoopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpRoundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpScriptRunTest.cpp
)
add_dependencies(test_games_petjump merge-game seed-save)
quorvin_add_test(NAME test_games_petjump_render SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpRenderTest.cpp
  LIBS quorvin_frontend)
