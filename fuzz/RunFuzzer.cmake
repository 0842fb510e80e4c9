# cmake -DFUZZER=<target> -DSEEDS=<corpus folder> -DWORK=<scratch folder> -DRUNS=<n>
#       [-DDICT=<dictionary>] -P RunFuzzer.cmake
# Runs the target for a fixed number of runs with a fixed seed, starting from the corpus in
# the tree; new inputs and any crash land under WORK, never in the tree.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/new" "${WORK}/artifacts")
set(options -runs=${RUNS} -seed=1 -timeout=60 -rss_limit_mb=2048 -print_final_stats=1
            "-artifact_prefix=${WORK}/artifacts/")
if(DICT)
  list(APPEND options "-dict=${DICT}")
endif()
# The targets write their files in the temp folder; in memory, the stores' syncs cost nothing.
if(IS_DIRECTORY /dev/shm)
  set(ENV{TMPDIR} /dev/shm)
endif()
execute_process(COMMAND "${FUZZER}" ${options} "${WORK}/new" "${SEEDS}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB found "${WORK}/artifacts/*")
  if(NOT found)
    set(found "none kept")
  endif()
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that did it: ${found}")
endif()
