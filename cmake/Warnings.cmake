# Warnings for our own targets. Third-party headers come in as SYSTEM includes, so they stay quiet.
function(rubble_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
endfunction()
