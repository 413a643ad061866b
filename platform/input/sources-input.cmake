list(APPEND QUORVIN_PLATFORM_SOURCES
     ${CMAKE_CURRENT_LIST_DIR}/Finger.cpp
     ${CMAKE_CURRENT_LIST_DIR}/FingerEvent.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp
     ${CMAKE_CURRENT_LIST_DIR}/KeyboardState.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Touch.cpp
     ${CMAKE_CURRENT_LIST_DIR}/TouchSystem.cpp)
