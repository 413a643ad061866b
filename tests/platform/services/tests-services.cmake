quorvin_add_test(NAME test_services SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAnalyticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAttributionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopBrowserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopConsentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopConsentEndpointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopCrashReportsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopDeviceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopHttpClientTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopNotificationsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopRemoteConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeConsentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeRemoteConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigSourceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicesTest.cpp
  LIBS GTest::gtest_main
)
