if(QUELLMOOR_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "QUELLMOOR_FUZZ needs clang for libFuzzer: use the fuzz preset")
endif()

# quellmoor_target_options(target): warnings and sanitizers
# for every target that this project builds itself.
function(quellmoor_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUELLMOOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(QUELLMOOR_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # Coverage counters for libFuzzer, without its main(): only a fuzz target links that.
  if(QUELLMOOR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  endif()
endfunction()
