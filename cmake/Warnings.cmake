# Warnings for our own targets. Third-party headers come in as SYSTEM includes, so they stay quiet.
function(rubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
  # Clang (the browser build's compiler) knows only the whole of -Wshadow, which flags every field-named
  # constructor parameter.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  endif()
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)  # EM_ASM's $0, $1...
  endif()
endfunction()
