quorvin_add_test(NAME test_games_merge_elements SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CountDownEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementViewsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyCoinsEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergableElementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeElementFactoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeObjectsPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeSlotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRotatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevelUpTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIShowCreatureTest.cpp
)
quorvin_add_test(NAME test_games_merge_board SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardLifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardPresentationsTest.cpp
)
quorvin_add_test(NAME test_games_merge_presentations SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChannelBoundsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITutorialTest.cpp
)
quorvin_add_test(NAME test_games_merge_script SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardScriptRunTest.cpp
)
add_dependencies(test_games_merge_script merge-game seed-save)
quorvin_add_test(NAME test_games_merge_onboarding_run SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardOnboardingRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_games_merge_onboarding_run merge-game seed-save)
quorvin_add_test(NAME test_games_merge_board_pictures SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardPictureTest.cpp
  LIBS quorvin_frontend)
quorvin_add_test(NAME test_games_merge_buy SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeBuyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeRewardsTest.cpp
)
quorvin_add_test(NAME test_games_merge_economy SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardEconomyTest.cpp
)
quorvin_add_test(NAME test_games_merge_nomoney_run SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NoMoneyScriptRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_games_merge_nomoney_run merge-game seed-save)
