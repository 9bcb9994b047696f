# Bullet for the native builds, as the target PkgConfig::BULLET. RUBBLE_BULLET_DIR names a Bullet built with
# threads (scripts/bullet prints it; scripts/play, test and bench pass it): its static libraries, and
# BT_THREADSAFE for our code as for Bullet's own. Without it, the system's Bullet, which steps on one thread.
set(RUBBLE_BULLET_DIR "" CACHE PATH "A Bullet built with threads by scripts/bullet (empty: the system's)")
if(RUBBLE_BULLET_DIR)
  if(NOT EXISTS "${RUBBLE_BULLET_DIR}/lib/libBulletDynamics.a")
    message(FATAL_ERROR "RUBBLE_BULLET_DIR=${RUBBLE_BULLET_DIR} holds no Bullet (scripts/bullet builds one)")
  endif()
  find_package(Threads REQUIRED)
  set(D "${RUBBLE_BULLET_DIR}")
  add_library(PkgConfig::BULLET INTERFACE IMPORTED)
  target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${D}/include/bullet")
  target_compile_definitions(PkgConfig::BULLET INTERFACE BT_THREADSAFE=1)
  target_link_libraries(PkgConfig::BULLET INTERFACE "${D}/lib/libBulletDynamics.a"
                        "${D}/lib/libBulletCollision.a" "${D}/lib/libLinearMath.a" Threads::Threads)
else()
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
