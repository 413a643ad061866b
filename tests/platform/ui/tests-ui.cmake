quorvin_add_test(NAME test_platform_ui SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImmediateGuiTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiScreenTest.cpp
)
