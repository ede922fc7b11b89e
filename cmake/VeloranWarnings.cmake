# Warning flags for the project's own targets.
function(veloran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(VELORAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
