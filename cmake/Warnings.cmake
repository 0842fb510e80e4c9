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
endfunction()
