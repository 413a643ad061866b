list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoundsTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactGeneration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactSolver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicMaterial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsRest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsStep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaneCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigidBody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldShape.cpp
)
