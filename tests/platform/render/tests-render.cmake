quorvin_add_test(NAME test_render SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualCameraTest.cpp)
