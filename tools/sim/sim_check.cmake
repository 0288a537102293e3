# Two-run checks of the simulator, run by ctest with cmake -P:
#   MODE=same_trace:     the same run twice writes byte-identical traces.
#   MODE=record_replay:  the keys the bot pressed, played back as a script, give the bot's trace.
#   MODE=records_allocs: a stage with the records file in use allocates nothing inside frames
#                        (the saves at each round's end included) and leaves a records file.
# Variables: SIM (the simulator), ARGS (a ;-list of its options), WORK (a scratch folder, emptied
# first and removed when the check passes; a failing check leaves its files there to compare).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(MODE STREQUAL "same_trace")
  foreach(run a b)
    execute_process(COMMAND "${SIM}" ${ARGS} --trace "${WORK}/trace_${run}.jsonl"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "run ${run} failed with ${status}")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/trace_a.jsonl"
                  "${WORK}/trace_b.jsonl" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "two runs of the same seed and keys gave different traces: "
            "compare ${WORK}/trace_a.jsonl and ${WORK}/trace_b.jsonl")
  endif()
elseif(MODE STREQUAL "record_replay")
  execute_process(COMMAND "${SIM}" ${ARGS} --draws --trace-hash --record-keys "${WORK}/bot.keys"
                  OUTPUT_VARIABLE bot_out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the bot run failed with ${status}:\n${bot_out}")
  endif()
  string(REGEX MATCH "trace fnv64 ([0-9a-f]+) frames ([0-9]+)" found "${bot_out}")
  set(bot_hash "${CMAKE_MATCH_1}")
  set(frames "${CMAKE_MATCH_2}")
  # The seed is the first two words of ARGS.
  list(GET ARGS 0 1 seed_option)
  execute_process(COMMAND "${SIM}" ${seed_option} --keys "${WORK}/bot.keys" --frames ${frames}
                          --draws --trace-hash
                  OUTPUT_VARIABLE replay_out RESULT_VARIABLE status)
  string(REGEX MATCH "trace fnv64 ([0-9a-f]+)" found "${replay_out}")
  if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1 STREQUAL bot_hash)
    message(FATAL_ERROR "the recorded keys replay differently: bot ${bot_hash}, "
            "replay ${CMAKE_MATCH_1} over ${frames} frames (keys in ${WORK}/bot.keys)")
  endif()
elseif(MODE STREQUAL "records_allocs")
  file(REMOVE_RECURSE "${WORK}/data")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${WORK}/data" "${SIM}" ${ARGS}
                          --records --count-allocs
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(saved FALSE)
  if(EXISTS "${WORK}/data/valdrim/records")
    file(STRINGS "${WORK}/data/valdrim/records" best REGEX "^best ")
    if(best)
      set(saved TRUE)
    endif()
  endif()
  file(REMOVE_RECURSE "${WORK}/data")
  if(NOT status EQUAL 0 OR NOT saved OR NOT err STREQUAL "")
    message(FATAL_ERROR "status ${status}, records saved: ${saved}\n${out}\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
file(REMOVE_RECURSE "${WORK}")
