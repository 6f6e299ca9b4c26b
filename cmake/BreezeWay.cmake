# Helpers that give every module the same shape.
#
#   bw_library(NAME bw_engine DEPS Threads::Threads ...)
#       a static library of every .cpp in the calling folder (not its sub-folders that are modules)
#   bw_test(NAME engine_tests DEPS bw_engine bw_headless)
#       a GoogleTest executable of every *_test.cpp in the calling folder, registered with CTest

function(bw_library)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    bw_apply_build_settings(${ARG_NAME})
endfunction()

function(bw_test)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${ARG_NAME} PRIVATE BW_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                                   BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    bw_apply_build_settings(${ARG_NAME})
    # Whole headless runs under the sanitizers take minutes (a ten-minute World Cup run is 36 000 frames).
    gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 1200 LABELS ${ARG_NAME})
endfunction()

function(bw_executable)
    cmake_parse_arguments(ARG "" "NAME;OUTPUT_NAME" "DEPS;SOURCES" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    if(ARG_OUTPUT_NAME)
        set_target_properties(${ARG_NAME} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
    bw_apply_build_settings(${ARG_NAME})
endfunction()

#   bw_bench(NAME bench_engine DEPS bw_engine)
#       a Google Benchmark executable of every .cpp in the calling folder, written to bin/
function(bw_bench)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} bw_bench_common benchmark::benchmark)
    bw_apply_build_settings(${ARG_NAME})
endfunction()

#   bw_fuzz(NAME record_json DEPS bw_model SEEDS <files>)
#       the fuzz target fuzz/<NAME>_fuzz.cpp, which starts from the seeds and from the inputs that once broke
#       it (the files in fuzz/<NAME>/regressions). With BW_FUZZ (the fuzz preset, clang) it is a libFuzzer
#       program and the test fuzz.<NAME> a bounded run of it; otherwise it replays those inputs once, as the
#       test <NAME>_fuzz_replay, so every build checks them.
function(bw_fuzz)
    cmake_parse_arguments(ARG "" "NAME" "DEPS;SEEDS" ${ARGN})
    set(target ${ARG_NAME}_fuzz)
    file(GLOB regressions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME}/regressions/*)
    add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${target}.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS})
    bw_apply_build_settings(${target})
    if(BW_FUZZ)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
        add_test(NAME fuzz.${ARG_NAME} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run_fuzzer.sh $<TARGET_FILE:${target}>
                                                ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME} ${regressions} ${ARG_SEEDS})
    else()
        target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
        add_test(NAME ${target}_replay COMMAND ${target} ${regressions} ${ARG_SEEDS})
    endif()
endfunction()
