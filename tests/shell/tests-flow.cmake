quorvin_add_test(NAME test_shell_flow SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidBackListenerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerDecisionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BiDirectionalMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraStackerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonUIManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditTextViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurvesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtensionMethodsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstLaunchRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HiderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InAppMessageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModalPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBehavioursTest.cpp
)
add_dependencies(test_shell_flow merge-game)
